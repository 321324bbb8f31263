/*
 * Checks how an interval series is cut into rising and falling runs, how runs that stand out in
 * size are reported by index, and how such indices lead back to beats in a list. Small zigzag
 * waves serve as the ordinary background. One steep rise planted among them is the outlier that
 * both the index test and the list test expect to find.
 */
#include "KVRSDK/Numkit/RunArtefacts.h"

#include <gtest/gtest.h>

#include <list>
#include <numeric>
#include <vector>

namespace {

std::vector<int> zigzag(int count, int low, int high) {
    std::vector<int> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = i % 2 ? high : low;
    return values;
}

// Small waves, one steep rise of five values to 1000, a shallow fall, small
// waves again.
std::vector<int> withOneSteepRise() {
    // Index 29 holds 810, so the 800 at index 30 ends a fall and starts the rise. The peak 1000
    // lies at 34, because 995 follows it. The 65 values in total exceed the minimum of 57 that the
    // search needs.
    std::vector<int> values = zigzag(30, 800, 810);
    values.insert(values.end(), {800, 850, 900, 950, 1000});
    const std::vector<int> after = zigzag(30, 995, 1005);
    values.insert(values.end(), after.begin(), after.end());
    return values;
}

TEST(RunArtefacts, CutsRunsThatShareTheirBoundaries) {
    const std::vector<int> values = {800, 820, 840, 830, 810, 810, 850, 840, 830};
    const std::vector<RRRun> runs = CutRRRuns(values);
    ASSERT_EQ(runs.size(), 5u);
    struct Expected {
        int start, end;
        bool rising;
        int size;
    };
    // A size is the sum of the heights above the lowest value of the run, not the sum of its
    // steps. 800, 820, 840 gives 0 + 20 + 40 = 60, and 840, 830, 810, 810 gives 30 + 20 + 0 + 0 =
    // 50.
    const Expected expected[] = {
        {0, 2, true, 20 + 40},      // up to the peak 840
        {2, 5, false, 30 + 20 + 0}, // down over the flat bottom to 810 before the rise
        {5, 6, true, 40},
        {6, 7, false, 10}, // the second-last value ends a run
        {8, 8, true, 0},   // the last value on its own
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        EXPECT_EQ(runs[r].start, expected[r].start) << "run " << r;
        EXPECT_EQ(runs[r].end, expected[r].end) << "run " << r;
        EXPECT_EQ(runs[r].rising, expected[r].rising) << "run " << r;
        EXPECT_EQ(RunSize(values, runs[r]), expected[r].size) << "run " << r;
    }
}

TEST(RunArtefacts, FindsTheRunsThatStandApart) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<int> found;
    };
    std::vector<int> steepFound = {30, 31, 32, 33}; // the rise without its peak at 34
    std::vector<int> spread = zigzag(60, 800, 810);
    // Lowers the even entries by 0 to 24, so the wave heights vary between 10 and 34 without one
    // run standing apart.
    for (size_t i = 0; i < spread.size(); i += 2)
        spread[i] -= static_cast<int>(i % 7) * 4; // sizes over neighbouring bins 0..1
    const Case cases[] = {
        {"even waves", zigzag(80, 800, 810), {}},
        {"neighbouring bins", spread, {}},
        {"one steep rise", withOneSteepRise(), steepFound},
        {"no small run to compare with", zigzag(80, 800, 900), {}},
    };
    for (const Case& c : cases) {
        // The -1 stands for old content: a long enough series must clear it even when nothing is
        // found.
        std::vector<int> out = {-1};
        FindArtifactRunBeats(c.values, out);
        EXPECT_EQ(out, c.found) << c.name;
    }
    std::vector<int> out = {-1};
    FindArtifactRunBeats(zigzag(56, 800, 900), out);
    EXPECT_EQ(out, std::vector<int>{-1}) << "fewer than 57 values keep the output";
}

std::list<KVR_BEAT> beatList(const std::vector<int>& values, int leadingRejected) {
    std::list<KVR_BEAT> beats;
    for (int i = 0; i < leadingRejected; ++i)
        beats.push_back({1500, kBeatRejected});
    for (int v : values)
        beats.push_back({static_cast<uint16_t>(v), kBeatNormal});
    return beats;
}

TEST(RunArtefacts, MarksAmongNormalBeatsOnly) {
    const std::vector<int> values = withOneSteepRise();
    std::list<KVR_BEAT> beats = beatList(values, 3);
    // The 700 lands among the small waves, where it would form a deep dip if flagged beats entered
    // the series. It also moves the later beats one place down the list.
    beats.insert(std::next(beats.begin(), 20), KVR_BEAT{700, kBeatArtefact});
    EXPECT_EQ(MarkRunArtifacts(&beats, 0), 4);
    // the longest stretch ended by a marked beat: the 30 small waves before it
    const int mean = std::accumulate(values.begin(), values.begin() + 30, 0) / 30;
    std::vector<int> marked;
    int position = 0;
    for (const KVR_BEAT& beat : beats) {
        // Marking replaces the interval as well as the flag: the old values 800 to 950 all become
        // 24150 / 30 = 805.
        if (beat.flag == kBeatRunArtefact) {
            marked.push_back(position);
            EXPECT_EQ(beat.rr, mean);
        }
        ++position;
    }
    // normal beats 30..33 lie after 3 rejected beats and one flagged 2
    EXPECT_EQ(marked, (std::vector<int>{34, 35, 36, 37}));
}

TEST(RunArtefacts, NothingToMark) {
    // One value short of the 57 needed, so the list must come back unchanged in its flags.
    std::list<KVR_BEAT> beats = beatList(zigzag(56, 800, 900), 0);
    EXPECT_EQ(MarkRunArtifacts(&beats, 0), 0);
    for (const KVR_BEAT& beat : beats)
        EXPECT_EQ(beat.flag, kBeatNormal);
    EXPECT_EQ(MarkRunArtifacts(nullptr, 0), 0);
}

} // namespace
