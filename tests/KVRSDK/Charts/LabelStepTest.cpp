// The adaptive tick-label step of the zoomable charts.
#include "KVRSDK/Charts/LabelStep.h"

#include <gtest/gtest.h>

TEST(LabelStep, FineLabelsOnceAUnitIsWideEnough) {
    struct Case {
        const char* name;
        float plotPixels, from, to, labelStep;
        float expectedX, expectedY;
    };
    // Bin width 40, major step 200, font 10: fine X labels once a bin is
    // wider than 40 pixels, fine Y labels once it is taller than 20.
    const Case cases[] = {
        {"whole range: coarse", 1000, 0, 2039, 200, 200, 200},
        {"a bin 50 pixels wide turns fine", 1000, 0, 799, 200, 40, 40},
        {"a bin 25 pixels wide: fine on Y only", 1000, 0, 1599, 200, 200, 40},
        {"fine labels stay fine while zoomed in", 1000, 0, 799, 40, 40, 40},
        {"zooming out brings the major step back", 1000, 0, 2039, 40, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelStepInput in{c.plotPixels, c.from, c.to, 40.0f, 10.0f, c.labelStep, 200.0f};
        EXPECT_EQ(AdaptXLabelStep(in), c.expectedX);
        EXPECT_EQ(AdaptYLabelStep(in), c.expectedY);
    }
}

TEST(LabelStep, ThreeLevelRuleOfTheSpectrumCharts) {
    struct Case {
        const char* name;
        float plotPixels;
        float expected;
    };
    // 512 samples, minor step 32, major 64, font 10.
    const Case cases[] = {
        {"a minor step of 62.5 pixels is labelled", 1000.0f, 32.0f},
        {"a major step of 75 pixels is labelled", 600.0f, 64.0f},
        {"37.5 pixels a major step: two major steps", 300.0f, 128.0f},
        {"12.5 pixels a major step: four major steps", 100.0f, 256.0f},
        {"no plot: one major step", 0.0f, 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelStepInput in{c.plotPixels, 0.0f, 511.0f, 32.0f, 10.0f, 7.0f, 64.0f};
        EXPECT_EQ(ThreeLevelXLabelStep(in), c.expected);
    }
}
