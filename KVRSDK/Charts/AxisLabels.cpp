/*
 * Works out where axis labels stand and what they say from plain numbers, without drawing or
 * keeping any state. Labels are centred on their position by default. When half a label would
 * stick out of the plot, its box moves to that edge and the alignment changes with it.
 */
#include "KVRSDK/Charts/AxisLabels.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "platform/format/Format.h"

#include <cmath>

using namespace Gdiplus;

namespace axislabels {

float FirstXLabel(UINT origin, float step) {
    const float start = static_cast<float>(origin);
    // Origin 250 with step 100 leaves 50, so the first label is at index 50, sample 300; origin
    // 300 gives 0. The step must not be zero.
    float first = start - std::trunc(start / step) * step;
    if (first > 0.0f)
        first = step - first;
    return first;
}

QString XLabelText(const QString& format, bool timeLabels, UINT origin, float x, float scale, float offset) {
    if (format.isEmpty())
        return QString();
    const float sample = static_cast<float>(origin) + x;
    if (timeLabels) {
        // 125000 gives 2 and 5. The format needs two integer fields here, but one floating-point
        // field below.
        const int v = chartmath::truncToInt(sample * scale);
        return platform::format::Sprintf(format, v / 60000, (v % 60000) / 1000);
    }
    return platform::format::Sprintf(format, static_cast<double>(sample * scale + offset));
}

LabelBox XLabelBox(int px, float lw, const CRect& plot, int canvasWidth, int canvasHeight, int marginLeft,
                   int marginRight, int marginBottom) {
    const float top = static_cast<float>(canvasHeight - marginBottom);
    const float height = static_cast<float>(marginBottom);
    // The left edge is tested first, so it wins for a label wider than the plot.
    if (px - lw / 2 < plot.left)
        return {RectF(marginLeft, top, lw, height), StringAlignmentNear};
    if (px + lw / 2 > plot.right)
        return {RectF(canvasWidth - marginRight - lw, top, lw, height), StringAlignmentFar};
    return {RectF(px - lw / 2, top, lw, height), StringAlignmentCenter};
}

LabelBox YLabelBox(float py, float lh, const CRect& plot, int marginLeft) {
    const float width = static_cast<float>(marginLeft - 4);
    if (chartmath::truncToInt(py - lh / 2) < plot.top)
        return {RectF(0, plot.top, width, lh), StringAlignmentNear};
    if (chartmath::truncToInt(py + lh / 2) > plot.bottom)
        return {RectF(0, plot.bottom - lh, width, lh), StringAlignmentFar};
    return {RectF(0, py - lh / 2, width, lh), StringAlignmentCenter};
}

bool BoxesOverlap(const RectF& a, const RectF& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

} // namespace axislabels
