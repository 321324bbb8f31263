// The round meter's ring, arc, dial and needle faces and its number.
#include "app/charts/RoundMeterFaces.h"
#include "app/charts/ChartText.h"

#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {

const QString kArial = QStringLiteral("Arial");

RectF plotArea(const CRect& plot) {
    return RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top), static_cast<REAL>(plot.Width()),
                 static_cast<REAL>(plot.Height()));
}

float shortSide(const CRect& plot) {
    return static_cast<float>(std::min(plot.Width(), plot.Height()));
}

// The centre stays where it is, and a negative `by` shrinks the box.
void inflate(RectF& r, float by) {
    r.X -= by;
    r.Y -= by;
    r.Width += 2 * by;
    r.Height += 2 * by;
}

// The gap, in degrees, that a round cap of `length` pixels needs on a circle
// of `diameter` pixels.
float capGapDegrees(float length, float diameter) {
    // On a circle of 78 pixels one degree is 0.68 pixels long, so a cap length of 6 needs 8.8
    // degrees. The diameter must not be zero.
    return length / (static_cast<float>(std::numbers::pi) * diameter / 360.0f);
}

// A round cap reaches half the pen's width beyond each end of the arc, so a ring that should not
// run into itself has to sweep less than 360 degrees.
void drawRoundArc(Graphics* g, const Color& colour, float width, const RectF& box, float start, float sweep) {
    Pen pen(colour, width);
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    g->DrawArc(&pen, box, start, sweep);
}

void drawCentred(Graphics* g, const QString& text, float size, int style, const RectF& box,
                 const Color& colour) {
    const Font font(kArial, size, style, UnitPixel);
    DrawAlignedText(g, text, font, box, StringAlignmentCenter, StringAlignmentCenter, colour);
}

QString percentOf(float value) {
    return platform::format::Sprintf(QStringLiteral("%.0f"), static_cast<double>(value) * 100.0);
}

} // namespace

RoundMeterNumber RoundMeterNumberOf(float current, bool noValue) {
    if (noValue)
        return {QStringLiteral("\u2013"), Color(126, 140, 141)};
    // The colour is chosen from the unrounded value, so 0.328 is printed as 33 but still has the
    // colour of the lowest band.
    const Color colour = current < 0.33f   ? Color(210, 84, 0)
                         : current < 0.66f ? Color(255, 168, 48)
                                           : Color(39, 174, 97);
    return {percentOf(current), colour};
}

namespace {

// The ring face's layout: u, the caption's height and the dial's diameter.
struct RingLayout {
    float u, captionHeight, diameter;
};

RingLayout ringLayout(const RoundMeterLook& look) {
    const float s = shortSide(look.plot);
    const float u = 0.06f * s;
    // Without a caption its height goes to the dial.
    const float captionHeight = look.caption.isEmpty() ? 0.0f : 0.2f * s;
    // Of the three u, two lie above the dial and one below. A plot of 200 by 100 with a caption
    // has u = 6 and a caption height of 20, which leaves min(200, 100 − 18 − 20) = 62.
    const float d = std::min(static_cast<float>(look.plot.Width()),
                             static_cast<float>(look.plot.Height()) - 3 * u - captionHeight);
    return {u, captionHeight, d};
}

} // namespace

// Depends on the caption as well as on the plot, so setting a caption also shrinks the faces that
// take their size from here.
float RoundMeterDialDiameter(const RoundMeterLook& look) {
    return ringLayout(look).diameter;
}

void DrawRingFace(Graphics* g, const RoundMeterLook& look) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const RectF plot = plotArea(look.plot);
    const RingLayout layout = ringLayout(look);
    const float u = layout.u;
    const float d = layout.diameter;
    const float captionHeight = layout.captionHeight;
    const float fontSize = 0.1f * shortSide(look.plot);
    const RectF captionBox(plot.X, plot.Y + 1.3f * u, plot.Width, captionHeight);
    RectF dial(plot.X + (plot.Width - d) / 2, plot.Y + 2 * u + captionHeight, d, d);

    // A caption of a single character is set at twice the size.
    const float captionSize = look.caption.size() < 2 ? 2 * fontSize : fontSize;
    drawCentred(g, look.caption, captionSize, FontStyleBold, captionBox, look.mainColor);

    // The main arc is u wide and centred on its path. Shrinking the box by half of that keeps the
    // arc's outer edge within the diameter d.
    inflate(dial, -0.5f * u);
    Pen outline(look.mainColor, 1.0f);
    g->DrawEllipse(&outline, dial);

    // The second value runs from 0 to 100, unlike `current`, hence the division by 100 below. Its
    // arc is drawn first and the main arc covers its outer part, leaving 0.55 u visible on the
    // inside.
    if (look.secondValue > 0.0f) {
        const float gap = capGapDegrees(1.3f * u, dial.Height);
        RectF inner = dial;
        inflate(inner, -0.3f * u);
        drawRoundArc(g, Color(0, 100, 255), 1.5f * u, inner, 270.0f - gap / 2,
                     -(360.0f - gap) / 100.0f * look.secondValue);
    }
    const float gap = capGapDegrees(u, dial.Height);
    // The arc starts half a gap left of the top and runs anticlockwise, as the sweep is negative.
    // At 1 it ends half a gap right of the top, where the two round caps just meet. It follows
    // `current` even without a value; only the number changes then.
    drawRoundArc(g, look.mainColor, u, dial, 270.0f - gap / 2, -(look.current * (360.0f - gap)));

    const RoundMeterNumber number = RoundMeterNumberOf(look.current, look.noValue);
    drawCentred(g, number.text, 2 * fontSize, FontStyleBold, dial, number.color);
    // The dial box is moved down for the percent sign, so everything that needs its true place has
    // to be drawn before.
    dial.Y += 1.4f * fontSize;
    drawCentred(g, QStringLiteral("%"), 1.1f * fontSize, FontStyleBold, dial, number.color);
}

void DrawArcFace(Graphics* g, const RoundMeterLook& look) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const RectF plot = plotArea(look.plot);
    const float cx = plot.X + plot.Width / 2;
    const float cy = plot.Y + plot.Height / 2;
    const float s = shortSide(look.plot);
    // The 8 pixel stroke reaches 4 pixels beyond R, which leaves one pixel to the plot's edge: a
    // short side of 100 gives R = 45 and an outer edge at 49. The zone ring at r = 37 then lies
    // clear of the track, whose inner edge is at 41.
    const float R = (s - 8 - 2) / 2;
    const float r = R - 8;
    const RectF outer(cx - R, cy - R, 2 * R, 2 * R);
    const RectF inner(cx - r, cy - r, 2 * r, 2 * r);

    Pen track(Color(255, 240, 248), 8.0f);
    // The scale runs clockwise from the lower left over the top to the lower right and is open at
    // the bottom.
    g->DrawArc(&track, outer, 135.0f, 270.0f);
    Pen value(Color(230, 130, 180), 8.0f);
    g->DrawArc(&value, outer, 135.0f, look.current * 270.0f);
    struct Zone {
        Color colour;
        float start, sweep;
    };
    // The zones start at each third of the 270 degrees, so 1/3 of the value scale falls on 225.
    // The first two stop five degrees early and leave gaps before the next.
    for (const Zone& zone : {Zone{Color(255, 92, 92), 135.0f, 85.0f}, Zone{Color(255, 208, 0), 225.0f, 85.0f},
                             Zone{Color(27, 230, 0), 315.0f, 90.0f}}) {
        Pen pen(zone.colour, 2.0f);
        g->DrawArc(&pen, inner, zone.start, zone.sweep);
    }

    StringFormat captionFormat(StringFormatFlagsNoClip);
    captionFormat.SetAlignment(StringAlignmentCenter);
    captionFormat.SetLineAlignment(StringAlignmentCenter);
    captionFormat.SetTrimming(StringTrimmingEllipsisCharacter);
    const Font captionFont(kArial, 32.0f, FontStyleBold, UnitPixel);
    SolidBrush axis(look.axisColor);
    // The box is centred on the lowest point of the zone ring, which puts the caption into the
    // scale's opening.
    g->DrawString(look.caption, -1, &captionFont, RectF(plot.X, cy + r - 32, plot.Width, 64), &captionFormat,
                  &axis);

    StringFormat near;
    near.SetAlignment(StringAlignmentNear);
    const Font numberFont(kArial, 20.0f, FontStyleRegular, UnitPixel);
    const Font percentFont(kArial, 11.0f, FontStyleRegular, UnitPixel);
    const QString number = percentOf(look.current);
    RectF measured;
    g->MeasureString(number, -1, &numberFont, plot, &near, &measured);
    // MeasureString adds some space around the text; part of it is taken off so that the percent
    // sign stands close to the number. Without a value the width is zero and the sign is centred
    // alone.
    const float numberWidth = look.noValue ? 0.0f : measured.Width - 0.15f * measured.Height;
    g->MeasureString(QStringLiteral("%"), -1, &percentFont, plot, &near, &measured);
    const float percentWidth = measured.Width;
    const float x = cx - (numberWidth + percentWidth) / 2;
    SolidBrush text(look.textColor);
    if (!look.noValue)
        g->DrawString(number, -1, &numberFont, RectF(x, plot.Y, 2 * numberWidth, plot.Height), &near, &text);
    // Both boxes are twice as wide as the measured text, so that it does not wrap.
    g->DrawString(QStringLiteral("%"), -1, &percentFont,
                  RectF(x + numberWidth, plot.Y - 1, 2 * percentWidth, plot.Height), &near, &text);
}

void DrawDialFace(Graphics* g, const RoundMeterLook& look) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const RectF plot = plotArea(look.plot);
    const float s = shortSide(look.plot);
    RectF square(plot.X + (plot.Width - s) / 2, plot.Y + (plot.Height - s) / 2, s, s);
    // The path ends up at a radius of 0.45 s and the stroke at 0.48 s, just inside the plot.
    inflate(square, -0.05f * s);
    const Color grey(235, 235, 235);
    Pen circle(grey, 0.06f * s);
    g->DrawEllipse(&circle, square);
    const float sweep = look.current * 360.0f;
    drawRoundArc(g, look.mainColor, 0.06f * s, square, -90.0f, sweep);

    const float cx = square.X + square.Width / 2;
    const float cy = square.Y + square.Height / 2;
    const float dot = 0.03f * s;
    const float radius = 0.385f * s;
    SolidBrush on(look.textColor);
    SolidBrush off(grey);
    for (int k = 0; k < 24; ++k) {
        // The dots go clockwise from the top like the arc, which is why x takes the sine and y the
        // negative cosine. At 0.5 the sweep is 180 and dots 0 to 12 are lit; dot 0 is lit even at
        // zero.
        const float degrees = 15.0f * static_cast<float>(k);
        const double a = degrees * std::numbers::pi / 180.0;
        const float x = cx + radius * static_cast<float>(std::sin(a));
        const float y = cy - radius * static_cast<float>(std::cos(a));
        g->FillEllipse(degrees <= sweep ? &on : &off, x - dot / 2, y - dot / 2, dot, dot);
    }
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    // Ring and dots are already drawn at this point, so only the number is left out.
    if (look.noValue)
        return;
    const RectF textBox(square.X + 0.03f * s, square.Y + 0.025f * s, square.Width, square.Height);
    drawCentred(g, percentOf(look.current) + QStringLiteral("%"), 0.2f * s, FontStyleBold, textBox,
                look.textColor);
}

void DrawNeedleFace(Graphics* g, const RoundMeterLook& look) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const RectF plot = plotArea(look.plot);
    const float R = 0.75f * shortSide(look.plot) / 2;
    // The coloured shape reaches 1.1 R to the left of the centre but 1.3 R to the right, so the
    // centre is moved left by 0.1 R to balance it.
    const float cx = plot.X + plot.Width / 2 - 0.1f * R;
    const float cy = plot.Y + plot.Height / 2 + 0.15f * R;
    SolidBrush main(look.mainColor);
    g->FillPie(&main, cx - 1.1f * R, cy - 1.2f * R, 2.4f * R, 2.3f * R, 115.0f, 240.0f);
    SolidBrush white(Color(255, 255, 255));
    // The white ellipse cuts the pie down to a crescent, 0.1 R thick at the left, 0.2 R at the top
    // and 0.3 R at the right. It has to follow the pie and precede the needle.
    g->FillEllipse(&white, cx - R, cy - R, 2 * R, 2.1f * R);

    // The needle shape points straight up at angle 0 and positive angles turn it clockwise. A
    // value of 0 gives −147 degrees, at the lower left, 0.5 gives −32.5, and 1 gives 82, almost
    // level to the right; all lie within the crescent.
    const double angle = (look.current * 229.0 - 147.0) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(angle));
    const float sn = static_cast<float>(std::sin(angle));
    const PointF shape[3] = {PointF(-0.0575f * R, 0.0f), PointF(0.0f, -0.9f * R), PointF(0.0575f * R, 0.0f)};
    PointF needle[3];
    for (int i = 0; i < 3; ++i)
        needle[i] = PointF(cx + shape[i].X * c - shape[i].Y * sn, cy + shape[i].X * sn + shape[i].Y * c);
    SolidBrush text(look.textColor);
    g->FillPolygon(&text, needle, 3);
    const float hub = 0.23f * R;
    g->FillEllipse(&text, cx - hub / 2, cy - hub / 2, hub, hub);
    if (look.noValue)
        return;
    const Font font(kArial, 0.55f * R, FontStyleBold, UnitPixel);
    DrawAlignedText(g, percentOf(look.current) + QStringLiteral("%"), font,
                    RectF(cx - 1.1f * R, cy, 2.4f * R, R), StringAlignmentFar, StringAlignmentFar,
                    look.textColor);
}
