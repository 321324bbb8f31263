#include "KVRSDK/PaperScale.h"

#include <gtest/gtest.h>

namespace {

// 600 x 400 client area, margins 50/50/50/50: plot 500 x 300. With the Y
// range 0..819 (two steps of 409.5) k = 300 / 2 * 2.5 = 375, so 500 pixels
// show 500 / 375 * 1000 = 1333 samples.
PaperScaleInput chart(unsigned samples, bool live, float from = 0, float to = 999) {
    PaperScaleInput in;
    in.width = 600;
    in.height = 400;
    in.from = from;
    in.to = to;
    in.yMin = 0;
    in.yMax = 819;
    in.left = in.top = in.right = in.bottom = 50;
    in.sampleCount = samples;
    in.live = live;
    return in;
}

TEST(PaperScale, SetsTheRangeFromTheVerticalScale) {
    const struct {
        const char* name;
        PaperScaleInput input;
        float from, to;
        // Set for live charts only; a stored chart must come back without a capacity.
        std::optional<unsigned> capacity;
    } cases[] = {
        {"stored, room after from", chart(100000, false, 500, 1499), 500, 1832, std::nullopt},
        {"stored, the end reached", chart(1600, false, 500, 1499), 167, 1499, std::nullopt},
        {"stored, no samples", chart(0, false, 500, 1499), 500, 1832, std::nullopt},
        {"stored, range wider than samples", chart(900, false, 0, 999), 0, 1332, std::nullopt},
        {"live, more samples than fit", chart(5000, true, 3000, 4999), 3667, 4999, 1333u},
        {"live, fewer samples", chart(200, true, 0, 199), 0, 1332, 1333u},
    };
    for (const auto& c : cases) {
        const std::optional<PaperScaleRange> range = ComputePaperScale(c.input);
        ASSERT_TRUE(range) << c.name;
        EXPECT_FLOAT_EQ(range->from, c.from) << c.name;
        EXPECT_FLOAT_EQ(range->to, c.to) << c.name;
        EXPECT_EQ(range->capacity, c.capacity) << c.name;
    }
}

// An empty result tells the caller to leave the range as it is. It covers plot sizes of zero or
// less, such as 80 - 50 - 50 = -20, and a vertical range of zero, which would otherwise be a
// divisor.
TEST(PaperScale, LeavesTheChartAloneWhenNothingSensibleFollows) {
    PaperScaleInput tooLow = chart(1000, false);
    tooLow.height = 100; // plot height 0
    PaperScaleInput flat = chart(1000, true);
    flat.yMax = flat.yMin; // no vertical range: no sample would be visible
    PaperScaleInput narrow = chart(1000, true);
    narrow.width = 80; // margins wider than the window
    PaperScaleInput empty = chart(1000, false);
    empty.width = 0;
    for (const PaperScaleInput& in : {tooLow, flat, narrow, empty})
        EXPECT_FALSE(ComputePaperScale(in));
}

// A curve chart with the calls ApplyPaperScale makes, recording what it is told.
struct FakeCurve {
    PaperScaleInput state = chart(5000, true, 3000, 4999);
    float setFrom = -1, setTo = -1;
    unsigned capacity = 0;
    void GetClientRect(RECT* rect) const { *rect = CRect(0, 0, state.width, state.height); }
    void GetXRange(float* from, float* to) const { *from = state.from, *to = state.to; }
    void GetYRange(float* from, float* to) const { *from = state.yMin, *to = state.yMax; }
    void GetMargins(int* l, int* t, int* r, int* b) const {
        *l = state.left, *t = state.top, *r = state.right, *b = state.bottom;
    }
    unsigned GetSampleCount() const { return state.sampleCount; }
    BOOL IsLive() const { return state.live; }
    BOOL SetVisibleRange(float from, float to, BOOL) { return setFrom = from, setTo = to, TRUE; }
    // Stores 0 unless keepNewest is set, so the later check for 1333 also proves that the flag was
    // passed.
    void SetCapacity(unsigned count, BOOL keepNewest) { capacity = keepNewest ? count : 0; }
};

TEST(PaperScale, AppliesTheRangeAndCapacityToTheChart) {
    FakeCurve curve;
    ApplyPaperScale(&curve);
    EXPECT_FLOAT_EQ(curve.setFrom, 3667);
    EXPECT_FLOAT_EQ(curve.setTo, 4999);
    EXPECT_EQ(curve.capacity, 1333u);
    // A null chart must be accepted without a crash. The type is spelled out because it cannot be
    // deduced from nullptr.
    ApplyPaperScale<FakeCurve>(nullptr);
}

} // namespace
