// The bio-age chart's three pictures: the info tiles, the life curves and
// the frame-style-1 band.
#include "KVRSDK/Charts/PictureTile.h"
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartBioAge.h"
#include "app/charts/LifeCurve.h"

#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Paints the whole plot under the chart's lock from the ages and score that SetAgeValues stored.
// DrawContent picks one of three pictures: two info tiles, a band for frame style 1, or the two
// life curves, and then reports the full plot as dirty. In the curve view, curveLook turns the
// difference of the ages into colours and a fill order, and the same biological colour goes on to
// the marker and the captions. Both age pictures show just the no-birth-date text when the age is
// 0.
const Color kAgeBlue(0, 100, 255);

// What the difference of the ages decides: the biological colour and the
// fills, drawn in order (the second may be absent).
struct CurveLook {
    Color bio;
    bool bioFirst; // the biological fill is drawn first, under the chronological one
    bool chronoFill;
    Color bioFill;
};

CurveLook curveLook(int age, int bioAge) {
    const int d = age - bioAge;
    if (d > 0)
        return {Color(0, 164, 0), true, true, Color(144, 255, 144)};
    // With equal ages the chronological fill is left out, so the area shows in the biological
    // green alone.
    if (d == 0)
        return {Color(0, 164, 0), true, false, Color(144, 255, 144)};
    return {Color(164, 0, 0), false, true, Color(255, 144, 144)};
}

void fillCurve(Graphics* g, const std::array<PointF, kLifeCurveAges + 1>& points, const Color& colour) {
    SolidBrush brush(colour);
    // The fill takes the whole array, one point more than the pens stroke later. Tension 0 joins
    // the points with straight lines.
    g->FillClosedCurve(&brush, points.data(), static_cast<INT>(points.size()), FillModeAlternate, 0.0f);
}

StringFormat aligned(StringAlignment horizontal, StringAlignment vertical) {
    StringFormat format;
    format.SetAlignment(horizontal);
    format.SetLineAlignment(vertical);
    // Text too long for its box is cut at a character, without an ellipsis.
    format.SetTrimming(StringTrimmingCharacter);
    return format;
}

void drawText(Graphics* g, const QString& text, const Font& font, const RectF& box,
              StringAlignment horizontal, StringAlignment vertical, const Color& colour) {
    const StringFormat format = aligned(horizontal, vertical);
    SolidBrush brush(colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

} // namespace

void CKVRChartBioAge::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g)
        return;
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const float s = sizeFactor();
    // A missing birth date alone doesn't lead here: age 0 with a valid score goes on to the age
    // pictures, which then show the no-birth-date text.
    if ((m_age == 0 && m_value < 0) || m_data != 0)
        drawInfoView(g, plot, s);
    else if (m_frameStyle == 1)
        DrawBands(g, plot);
    else
        drawCurveView(g, plot, s);
    g->ResetClip();
    // The plot is added to what the caller passed in, so dirty has to hold a valid rectangle on
    // entry.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartBioAge::drawInfoView(Graphics* g, const CRect& plot, float s) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float w = static_cast<float>(plot.Width()) - 20.0f;
    // Two tiles with a margin of 10 around and between them: a plot 220 high gives tiles of 95,
    // the second starting 115 below the top.
    const float h = (static_cast<float>(plot.Height()) - 20.0f - 10.0f) / 2;
    PictureTileLook look;
    look.framed = m_frameStyle != 1;
    look.textColour = m_colour;
    look.fontSize = (m_frameStyle == 1 ? 10.0f : 12.0f) * s;
    for (int i = 0; i < 2; ++i)
        DrawPictureTile(
            g, RectF(plot.left + 10.0f, plot.top + 10.0f + static_cast<float>(i) * (h + 10.0f), w, h),
            kTilePictures[i], m_tileTexts[i], look);
}

void CKVRChartBioAge::drawCurveView(Graphics* g, const CRect& plot, float s) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const auto l = static_cast<float>(plot.left);
    const auto t = static_cast<float>(plot.top);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    if (m_age == 0) {
        const Font font(FontFamily::GenericSansSerif(), 16.0f * s, FontStyleRegular, UnitPixel);
        // A half-transparent white copy, one pixel down and right, lies under the dark text and
        // gives it a light edge.
        DrawAlignedText(g, m_ageTexts[3], font, RectF(l + 1, t + 1, W, H), StringAlignmentCenter,
                        StringAlignmentCenter, Color(128, 255, 255, 255));
        DrawAlignedText(g, m_ageTexts[3], font, RectF(l, t, W, H), StringAlignmentCenter,
                        StringAlignmentCenter, Color(128, 0, 0, 0));
        return;
    }
    const LifeCurves curves = MakeLifeCurves(l, static_cast<float>(plot.bottom), W, H, m_age, m_bioAge);
    const CurveLook look = curveLook(m_age, m_bioAge);
    const Color chronoFill(150, 224, 255);
    // The second fill covers the first where they overlap, so the order decides which colour stays
    // visible there.
    if (look.bioFirst) {
        fillCurve(g, curves.bio, look.bioFill);
        if (look.chronoFill)
            fillCurve(g, curves.chrono, chronoFill);
    } else {
        fillCurve(g, curves.chrono, chronoFill);
        fillCurve(g, curves.bio, look.bioFill);
    }
    Pen agePen(kAgeBlue, 3.0f);
    // Strokes kLifeCurveAges points and so leaves out the array's last point, which belongs to the
    // fill only.
    g->DrawCurve(&agePen, curves.chrono.data(), kLifeCurveAges, 0.0f);
    Pen bioPen(look.bio, 3.0f);
    g->DrawCurve(&bioPen, curves.bio.data(), kLifeCurveAges, 0.0f);

    // The biological age above 99 stands at the curves' end.
    const PointF bio = curves.bio[CurveIndex(m_bioAge)];
    const PointF age = curves.chrono[CurveIndex(m_age)];
    SolidBrush shade(Color(32, 0, 0, 0));
    // Shades the plot from its left edge up to the biological age.
    g->FillRectangle(&shade, RectF(l, t, std::floor(bio.X - l), H));
    Pen cross(Color(32, 0, 64, 128), 1.0f);
    g->DrawLine(&cross, plot.left, static_cast<int>(age.Y), plot.right, static_cast<int>(age.Y));
    g->DrawLine(&cross, static_cast<int>(age.X), plot.top, static_cast<int>(age.X), plot.bottom);
    SolidBrush white(Color(255, 255, 255));
    Pen dotPen(kAgeBlue, 3.0f);
    const RectF dot(std::floor(age.X - 4), std::floor(age.Y - 4), 9, 9);
    g->FillEllipse(&white, dot);
    g->DrawEllipse(&dotPen, dot);

    // The marker's radius also sets the text sizes: at factor 1 it is 14, the difference is
    // written at 12, the captions at 13 and the ages at 17 pixels.
    const float r = 14.0f * s;
    // The marker is moved left so that it ends inside the plot.
    const float overflow = std::max(0.0f, std::floor(bio.X + r - W - l));
    const RectF marker(std::floor(bio.X - r - overflow), std::floor(bio.Y - r), 2 * r + 1, 2 * r + 1);
    Pen markerPen(look.bio, 3.0f);
    g->FillEllipse(&white, marker);
    g->DrawEllipse(&markerPen, marker);
    const Font markerFont(FontFamily::GenericSansSerif(), r - 2, FontStyleBold, UnitPixel);
    DrawAlignedText(g, DifferenceText(m_age, m_bioAge), markerFont,
                    RectF(bio.X - r - overflow, bio.Y - r, 2 * r, 2 * r), StringAlignmentCenter,
                    StringAlignmentCenter, Color(64, 64, 64));
    drawCurveTexts(g, plot, r, look.bio);
}

void CKVRChartBioAge::drawCurveTexts(Graphics* g, const CRect& plot, float r, const Color& bioColour) {
    const auto l = static_cast<float>(plot.left);
    const auto t = static_cast<float>(plot.top);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    const Font caption(FontFamily::GenericSansSerif(), r - 1, FontStyleRegular, UnitPixel);
    const Font value(FontFamily::GenericSansSerif(), r + 3, FontStyleBold, UnitPixel);
    // Both ages share this box, one aligned to each side, a fifth of the plot's height below the
    // captions. The box reaches past the plot's bottom, where the clip set in DrawContent ends it.
    const RectF values(l + 10, t + 0.2f * H + 10, W - 20, H);
    drawText(g, m_ageTexts[0], caption, RectF(l + 10, t + 10, (W - 20) / 2, H), StringAlignmentNear,
             StringAlignmentNear, kAgeBlue);
    // The format must take exactly one integer, as the age is its only argument.
    drawText(g, Sprintf(m_ageTexts[2], m_age), value, values, StringAlignmentNear, StringAlignmentNear,
             kAgeBlue);
    drawText(g, m_ageTexts[1], caption, RectF(l + W / 2, t + 10, (W - 20) / 2, H), StringAlignmentFar,
             StringAlignmentNear, bioColour);
    drawText(g, Sprintf(m_ageTexts[2], m_bioAge), value, values, StringAlignmentFar, StringAlignmentNear,
             bioColour);
}

void CKVRChartBioAge::DrawBands(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const auto l = static_cast<float>(plot.left);
    const auto t = static_cast<float>(plot.top);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    if (m_age == 0) {
        const Font font(FontFamily::GenericSansSerif(), 0.051f * H, FontStyleRegular, UnitPixel);
        StringFormat format = aligned(StringAlignmentCenter, StringAlignmentCenter);
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        SolidBrush brush(m_colour);
        g->DrawString(m_ageTexts[3], -1, &font, RectF(l, t, W, H), &format, &brush);
        return;
    }
    // Equal ages count as green; red needs a biological age that is strictly higher.
    const Color bioColour = m_bioAge > m_age ? Color(255, 64, 64) : Color(0, 200, 0);
    Pen band(Color(230, 245, 255), 0.3f * H);
    // The rails are slightly thinner than the age lines, so a line covers its rail as far as it
    // runs.
    Pen rail(Color(190, 220, 235), 0.039f * H);
    Pen ageLine(Color(100, 150, 255), 0.04f * H);
    Pen bioLine(bioColour, 0.04f * H);
    band.SetLineCap(LineCapRound, LineCapRound, DashCapFlat);
    rail.SetLineCap(LineCapRound, LineCapRound, DashCapFlat);
    ageLine.SetLineCap(LineCapRound, LineCapTriangle, DashCapFlat);
    bioLine.SetLineCap(LineCapRound, LineCapTriangle, DashCapFlat);

    // Point i stands for the age 20 + i.
    constexpr int kPoints = 81;
    PointF points[kPoints];
    // A falling S-curve: age 20 lies about 0.35 of the height below the top, age 100 about 0.85,
    // with the steepest part near age 60.
    for (int i = 0; i < kPoints; ++i)
        points[i] =
            PointF(l + static_cast<float>(i) * W / 80,
                   t + H - 0.15f * H - 0.5f * H / (1.0f + std::exp(static_cast<float>(i) / 8.1f - 5.0f)));
    // Counts points, not years: age 45 needs 26 points to end at index 25, and ages above 100 stop
    // at all 81. The callers ask for ages above 20 only, which gives the two points a curve needs.
    const auto lineLength = [](int age) { return std::min(age - 20, 80) + 1; };
    g->DrawCurve(&band, points, kPoints, 0.0f);
    g->TranslateTransform(0.0f, -0.04f * H);
    g->DrawCurve(&rail, points, kPoints, 0.0f);
    if (m_bioAge > 20)
        g->DrawCurve(&bioLine, points, lineLength(m_bioAge), 0.0f);
    // Transforms add up: after the shift of -0.04 this one of 0.08 leaves the second rail 0.04 of
    // the height below the band's middle.
    g->TranslateTransform(0.0f, 0.08f * H);
    g->DrawCurve(&rail, points, kPoints, 0.0f);
    if (m_age > 20)
        g->DrawCurve(&ageLine, points, lineLength(m_age), 0.0f);
    // The texts are placed in plot coordinates, so the shift has to be gone before they are drawn.
    g->ResetTransform();
    drawBandTexts(g, plot, bioColour);
}

void CKVRChartBioAge::drawBandTexts(Graphics* g, const CRect& plot, const Color& bioColour) {
    const auto l = static_cast<float>(plot.left);
    const auto t = static_cast<float>(plot.top);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    const Font caption(QStringLiteral("Arial"), 0.05f * H, FontStyleRegular, UnitPixel);
    const Font value(QStringLiteral("Arial"), 0.08f * H, FontStyleRegular, UnitPixel);
    RectF a(l + 10, t + 10, (W - 20) / 2, H - 20);
    // Leaves 0.15 of the height free at both ends beyond the margin, so the age stands above its
    // caption at the bottom left and the biological age below its caption at the top right.
    const RectF b(l + 10, t + 10 + 0.15f * H, W - 20, H - 20 - 0.3f * H);
    drawText(g, m_ageTexts[0], caption, a, StringAlignmentNear, StringAlignmentFar, m_colour);
    drawText(g, Sprintf(QStringLiteral("%d"), m_age), value, b, StringAlignmentNear, StringAlignmentFar,
             m_colour);
    // 0 stands for no biological age, as SetAgeValues stores it for ages up to 20 in this style.
    if (m_bioAge == 0)
        return;
    // Moves the box by its own width into the right half for the second caption.
    a.X += a.Width;
    drawText(g, m_ageTexts[1], caption, a, StringAlignmentFar, StringAlignmentNear, bioColour);
    drawText(g, Sprintf(QStringLiteral("%d"), m_bioAge), value, b, StringAlignmentFar, StringAlignmentNear,
             bioColour);
    if (m_bioAge == m_age)
        return;
    const float side = 0.1f * H;
    const float k = side / 4;
    const RectF box(l + 0.88f * W, t + 0.4f * H, side, side);
    const bool older = m_bioAge > m_age;
    // One line serves both directions: the head sits at the right end when biologically older and
    // at the left end when younger.
    Pen arrow(bioColour, k);
    if (older)
        arrow.SetEndCap(LineCapArrowAnchor);
    else
        arrow.SetStartCap(LineCapArrowAnchor);
    const float y = box.GetBottom() + 1.5f * k;
    g->DrawLine(&arrow, box.X + k / 4, y, box.GetRight() - k / 2, y);
    // Each branch subtracts the smaller age from the larger, so the unsigned value can't wrap
    // round.
    const QString text = older ? Sprintf(QStringLiteral("+%u"), static_cast<unsigned>(m_bioAge - m_age))
                               : Sprintf(QStringLiteral("- %u"), static_cast<unsigned>(m_age - m_bioAge));
    const Font font(QStringLiteral("Arial"), 0.07f * H, FontStyleRegular, UnitPixel);
    // The text box is twice as wide as the square but has the same centre, which gives longer
    // differences room.
    drawText(g, text, font, RectF(box.X - box.Width / 2, box.Y, 2 * box.Width, box.Height),
             StringAlignmentCenter, StringAlignmentCenter, bioColour);
}
