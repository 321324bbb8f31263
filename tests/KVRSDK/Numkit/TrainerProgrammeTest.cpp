#include "KVRSDK/Numkit/TrainerProgramme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct CleanCase {
    const char* name;
    std::vector<int> input;
    std::vector<int> expected;
};

TEST(TrainerProgramme, CleaningReplacesOutliersAndScalesToPerMille) {
    const CleanCase cases[] = {
        {"equal intervals", std::vector<int>(10, 800), std::vector<int>(10, 1000)},
        // mean 940: the 1500 becomes the mean of its neighbours, then 800 * 1000 / 940
        {"one long interval", {800, 800, 1500, 800, 800}, std::vector<int>(5, 851)},
        // mean 930: the first value is more than 30 % off and becomes 930
        {"first interval far off",
         {300, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
         {1000, 1075, 1075, 1075, 1075, 1075, 1075, 1075, 1075, 1075}},
        {"mean truncates to zero", {0, 0, 0}, {0, 0, 0}},
        {"empty", {}, {}},
    };
    for (const CleanCase& c : cases) {
        std::vector<int> values = c.input;
        CleanVuruvaSeries(static_cast<int>(values.size()), values.data());
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

// A per-mille series of triangular waves with the given period whose first
// trough lies at firstTrough.
std::vector<int> waves(int count, int period, int firstTrough, int amplitude) {
    std::vector<int> values(count);
    for (int i = 0; i < count; ++i) {
        const int phase = ((i - firstTrough) % period + period) % period;
        values[i] = 1000 + amplitude * std::min(phase, period - phase);
    }
    return values;
}

TEST(TrainerProgramme, ProgrammeNumberFollowsTheCountedSpan) {
    struct Case {
        const char* name;
        std::vector<int> values;
        int expected;
    };
    const Case cases[] = {
        {"no trough", std::vector<int>(50, 1000), 6},
        {"too short for a trough", {1000, 900}, 6},
        {"first trough beyond the sixth value", waves(100, 8, 7, 2), 6},
        // the joined span runs from value 0 to the second trough at 10: 11 values
        {"first trough among the first six", waves(100, 8, 2, 2), 15},
        {"very long span", waves(200, 30, 2, 2), 20},
        {"flat-bottomed troughs count at their right end",
         {1010, 1000, 1000, 1010, 1020, 1010, 1000, 1000, 1010, 1020, 1030, 1040, 1050, 1040, 1030, 1020,
          1010, 1000, 1010},
         // troughs at 2 (joined) and 7: the counted span holds values 0..7, sum 8050
         8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VuruvaProgrammeFromCycles(static_cast<int>(c.values.size()), c.values.data()), c.expected)
            << c.name;
}

TEST(TrainerProgramme, RegularityScore) {
    struct Case {
        std::vector<int> values;
        int expected;
    };
    const Case cases[] = {
        {std::vector<int>(30, 1000), 1},
        {{0, 30000}, 16}, // both values 15000 from their window mean
        {{}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VuruvaRegularityScore(static_cast<int>(c.values.size()), c.values.data()), c.expected);
}

TEST(TrainerProgramme, FillsTheBlockAndReturnsTheScore) {
    KVR_VURUVA_PARAMS block{};
    block.values[kVuruvaCountIndex] = 40;
    std::vector<int> rr(40, 850);
    EXPECT_EQ(ComputeVuruvaProgramme(&block, 40, rr.data()), 1);
    EXPECT_EQ(block.values[kVuruvaScoreIndex], 1);
    EXPECT_EQ(block.values[kVuruvaProgrammeIndex], 6);
    EXPECT_EQ(block.values[kVuruvaCountIndex], 40);
    EXPECT_TRUE(std::all_of(block.values, block.values + 40, [](int v) { return v == 1000; }));
    EXPECT_EQ(rr[0], 1000); // the caller's copy receives the cleaned values
}

TEST(TrainerProgramme, ACountAbove400StaysInsideTheBlock) {
    KVR_VURUVA_PARAMS block{};
    block.values[kVuruvaCountIndex] = 77;
    std::vector<int> rr(500, 900);
    ComputeVuruvaProgramme(&block, 500, rr.data());
    EXPECT_EQ(block.values[kVuruvaCountIndex], 77);
    EXPECT_EQ(block.values[kVuruvaProgrammeIndex], 6);
    EXPECT_EQ(rr[450], 900); // values past 400 are not touched
    EXPECT_EQ(ComputeVuruvaProgramme(nullptr, 10, rr.data()), 0);
    EXPECT_EQ(ComputeVuruvaProgramme(&block, 10, nullptr), 0);
}

} // namespace
