/*
 * Draws a vertical colour bar, the limited value as a number below it and as a marker line across
 * it, and a caption turned on its side. Bar, number and marker use the caller's coordinates. The
 * caption then shifts and turns them, so the transform saved at the start is put back at the end.
 */
#include "app/charts/GradientScale.h"

#include "app/charts/ChartText.h"

#include "KVRSDK/Charts/KVRChart.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;

void DrawGradientScale(Graphics* g, const RectF& box, double value, const Color& colour,
                       const QString& caption, float sizeFactor, const GradientScale& scale) {
    Matrix saved;
    g->GetTransform(&saved);
    const float s = static_cast<float>(CKVRChart::GetUIScale());
    const float x = box.X, y = box.Y, w = box.Width, h = box.Height;

    // Bottom to top: red, yellow, green, green (or the reverse).
    LinearGradientBrush bar(PointF(x, y + h), PointF(x, y), Color(255, 0, 0), Color(0, 255, 0));
    const Color upward[4] = {Color(255, 0, 0), Color(255, 255, 0), Color(0, 255, 0), Color(0, 255, 0)};
    const Color downward[4] = {Color(0, 255, 0), Color(0, 255, 0), Color(255, 255, 0), Color(255, 0, 0)};
    const REAL positions[4] = {0.0f, 0.25f, 0.7f, 1.0f};
    bar.SetInterpolationColors(scale.reversed ? downward : upward, positions, 4);
    g->FillRectangle(&bar, x, y, w / 2 - 1, h - 1);

    const double v = std::clamp(value, 0.0, static_cast<double>(scale.maximum));
    const Font number(FontFamily::GenericSansSerif(), 14 * s * sizeFactor, FontStyleBold, UnitPixel);
    DrawAlignedText(g, platform::format::Sprintf(QStringLiteral("%d"), static_cast<int>(v)), number,
                    RectF(x, y + h, w, h), StringAlignmentNear, StringAlignmentNear, colour);
    Pen marker(Color(0, 0, 0), 4 * sizeFactor);
    // The maximum must be above 0. On an unreversed scale of 500, the value 125 lands a quarter of
    // the way up, at the pure yellow stop.
    const auto level = static_cast<float>(y + h - h * v / scale.maximum);
    g->DrawLine(&marker, x - 4 * sizeFactor, level, x + w / 2 + sizeFactor, level);

    g->TranslateTransform(x + w / 2 + w / 4, y + h / 2);
    g->RotateTransform(90);
    const Font font(FontFamily::GenericSansSerif(), 12 * s * sizeFactor, FontStyleBold, UnitPixel);
    // After the turn, local x runs down and local y runs left, so far alignment in both directions
    // ends the caption level with the box's bottom and sets it against the bar's side.
    DrawAlignedText(g, caption, font, RectF(-0.7f * h, -w / 4, 1.2f * h, w / 2), StringAlignmentFar,
                    StringAlignmentFar, colour);
    g->SetTransform(&saved);
}
