/*
 * Pure calculations on the arguments, with no drawing and no shared state; degenerate sizes and
 * scales get fixed results instead of a division by zero.
 */
#include "KVRSDK/Charts/PainterGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chartpaint {

QString SignedText(const QString& text, int sign) {
    if (sign > 0)
        return QStringLiteral("+") + text;
    if (sign < 0)
        return QStringLiteral("-") + text;
    return text;
}

MarkerText SplitMarkerText(const QString& valueText, int sign) {
    MarkerText parts;
    QString number = valueText;
    if (number.endsWith(QLatin1Char('%'))) {
        number.chop(1);
        parts.unit = QStringLiteral("%");
    }
    parts.number = SignedText(number, sign);
    return parts;
}

float ClampPercent(float percent) {
    // Tested first because std::clamp would hand a NaN back unchanged.
    if (std::isnan(percent))
        return 0.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

ArcBadgeArc ArcBadgeAngles(float size, float percent) {
    ArcBadgeArc arc;
    arc.penWidth = 0.1f * size;
    const float boxHeight = size - arc.penWidth;
    // Turns one pen width into degrees on the circle of diameter boxHeight. Size 100 has pen 10
    // and diameter 90, so the gap is about 12.7 degrees; the arc starts near 263.6, and 100
    // percent sweeps about -347.3, leaving the gap open.
    const float gap =
        boxHeight > 0.0f ? arc.penWidth / (boxHeight * std::numbers::pi_v<float> / 360.0f) : 0.0f;
    arc.start = 270.0f - gap / 2.0f;
    arc.sweep = -(percent * (360.0f - gap) / 100.0f);
    return arc;
}

float RingGaugePercent(float from, float to, float value) {
    if (from == to)
        return value > to ? 100.0f : 0.0f;
    float percent = (value - from) / ((to - from) / 100.0f);
    if (percent < 0.0f)
        percent += 100.0f;
    if (from <= to) {
        if (value < from)
            percent = 0.0f;
        else if (value > to)
            percent = 100.0f;
    } else {
        if (value > from)
            percent = 0.0f;
        else if (value < to)
            percent = 100.0f;
    }
    // A NaN value passes all the comparisons above unchanged and ends here as 0.
    return std::isfinite(percent) ? percent : 0.0f;
}

} // namespace chartpaint
