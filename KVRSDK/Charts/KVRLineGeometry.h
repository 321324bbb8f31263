// Where the values of a line series stand in the chart window: the step
// between points and the margin from the plot's left edge (by the value count
// or a fixed slot count) and the height of a value in the series' range.
#pragma once

#include "platform/gfx/GdiplusTypes.h"
#include "platform/win/WinTypes.h"

struct LineLayout {
    float left = 0;
    float margin = 0;
    float step = 0;
    float bottom = 0;
    float minimum = 0;
    float factor = 0; // pixels per hundredth of a percent

    Gdiplus::PointF point(int i, DWORD value) const {
        return Gdiplus::PointF(left + margin + i * step,
                               bottom - (static_cast<float>(value) - minimum) * factor);
    }
};

// count values, marker size m, slot count (below 1: none), the value range in
// hundredths and the scale. The range is multiplied by scale / 10000 in whole
// numbers, taken as at least 1 (and an empty range as 1) so that no
// coordinate is infinite. A single value with no usable step stands in the
// middle.
LineLayout MakeLineLayout(const CRect& plot, int count, int markerSize, int slotCount, int minimum,
                          int maximum, int scale);
