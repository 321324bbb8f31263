// The paper-like scale of a curve chart: the visible sample range follows
// the vertical scale, so that one step of 409.5 signal units on screen is as
// high as 400 ms are wide (2.5 units per 1000 samples), as on ECG paper.
#pragma once

#include "platform/win/WinDefs.h"
#include "platform/win/WinTypes.h"

#include <optional>

struct PaperScaleInput {
    int width = 0; // the chart window's client size
    int height = 0;
    float from = 0, to = 0;                       // visible X range
    float yMin = 0, yMax = 0;                     // visible Y range
    int left = 0, top = 0, right = 0, bottom = 0; // margins
    unsigned sampleCount = 0;
    bool live = false;
};

struct PaperScaleRange {
    float from = 0, to = 0;
    std::optional<unsigned> capacity; // set for a live chart: keep this many newest samples
};

// The new visible range, or nothing when the chart is too small, its Y range
// is empty or not a number, or no sample would be visible.
std::optional<PaperScaleRange> ComputePaperScale(const PaperScaleInput& input);

// Applies the paper scale to a curve chart (CKVRChartCurve or any chart with
// its range, margin, sample-count and capacity calls).
template <typename CurveChart> void ApplyPaperScale(CurveChart* chart) {
    if (!chart)
        return;
    CRect rect;
    chart->GetClientRect(&rect);
    if (rect.IsRectEmpty())
        return;
    PaperScaleInput input;
    input.width = rect.Width();
    input.height = rect.Height();
    chart->GetXRange(&input.from, &input.to);
    chart->GetYRange(&input.yMin, &input.yMax);
    chart->GetMargins(&input.left, &input.top, &input.right, &input.bottom);
    input.sampleCount = chart->GetSampleCount();
    input.live = chart->IsLive();
    const std::optional<PaperScaleRange> range = ComputePaperScale(input);
    if (!range)
        return;
    chart->SetVisibleRange(range->from, range->to, FALSE);
    if (range->capacity)
        chart->SetCapacity(*range->capacity, TRUE);
}
