// The numbers and texts the shared chart painters derive from their
// arguments (signed value texts, the marker's number and unit, the arc
// badge's angles, the ring gauge's percentage), kept apart from the drawing
// so they can be checked on their own.
#pragma once

#include <QString>

namespace chartpaint {

// "+text" for a positive sign, "-text" for a negative one, else the text.
QString SignedText(const QString& text, int sign);

// The value marker's text: a trailing percent sign becomes the unit.
struct MarkerText {
    QString number; // with its sign
    QString unit;   // "%" or empty
};
MarkerText SplitMarkerText(const QString& valueText, int sign);

float ClampPercent(float percent);

// The arc of an arc badge of `size`: pen width, start and (anticlockwise,
// negative) sweep in degrees. The gap at the top is one pen width long.
struct ArcBadgeArc {
    float penWidth;
    float start;
    float sweep;
};
ArcBadgeArc ArcBadgeAngles(float size, float percent);

// The share of the ring gauge filled for a value in from..to (also for a
// falling scale with from > to), 0..100; 0 when the scale has no length.
float RingGaugePercent(float from, float to, float value);

} // namespace chartpaint
