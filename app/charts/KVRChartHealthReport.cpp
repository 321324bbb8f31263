// The health scale chart's report painter: the cylinder under its value band
// below two label rows, in the units of the report page (millimetres).
#include "app/charts/ChartText.h"
#include "app/charts/HealthCylinder.h"
#include "app/charts/KVRChartHealth.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kRowHeight = 4.0f;
constexpr float kValueBand = 8.0f;
// The value's bold text fills 0.9 of its band.
constexpr float kValueSize = 0.9f * kValueBand;

QString percentText(double v) {
    return Sprintf(QStringLiteral("%.0f%%"), v);
}

} // namespace

void CKVRChartHealth::DrawReport(Graphics* g, float x, float y, float width, float height, double value,
                                 float norm, const QString& label1, const QString& label2, bool inlineLabel) {
    if (!g)
        return;
    // Raised before anything is derived from it, so the cylinder, the big text and both label rows
    // agree. A value of 0 with a norm of 80 prints 1% and, in the second row, -79%.
    value = std::max(value, 1.0);
    RectF square, rows;
    LayoutLabelRow(x, y, width, height, 2, kRowHeight, &square, &rows, true);
    // The value band is taken off the top of the square, and the cylinder fits the shorter side of
    // what is left: a square of 50 leaves 50 by 42, so the radius is 21.
    const RectF body(square.X, square.Y + kValueBand, square.Width, square.Height - kValueBand);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    HealthCylinderLook look;
    // The measures are page units given outright; drawCylinder multiplies its own by the UI scale
    // instead.
    look.depth = 1.5f;
    look.layers = 18;
    look.layerStep = 0.1f;
    look.plate = Color(155, 155, 255);
    look.arrowRadius = 1.2f;
    look.arrowWidth = 0.1f;
    look.headScale = 0.1f;
    const auto v = static_cast<float>(value);
    DrawHealthCylinder(g, body.X + body.Width / 2, body.Y + body.Height / 2,
                       std::min(body.Width, body.Height) / 2, v, norm, look);

    const Font font(FontFamily::GenericSansSerif(), kValueSize, FontStyleBold, UnitMillimeter);
    DrawAlignedText(g, percentText(value), font, RectF(square.X, square.Y, square.Width, kValueBand),
                    StringAlignmentCenter, StringAlignmentFar, HealthColoursFor(v, norm).dark);

    // Rows shrink below 4 when the layout leaves less height than that.
    const float rowHeight = std::min(kRowHeight, rows.Height);
    DrawLabelText(g, RectF(rows.X, rows.Y, width, rowHeight), label1, percentText(value), inlineLabel);
    // The second row keeps the sign of the difference, unlike the chart's distance: 65 against a
    // norm of 80 prints -15%.
    DrawLabelText(g, RectF(rows.X, rows.Y + rowHeight, width, rowHeight), label2, percentText(value - norm),
                  inlineLabel);
}
