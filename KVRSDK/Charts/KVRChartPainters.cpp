// The painters that charts and printed reports share: label and value
// boxes, the block layout of a report section, rings, markers, badges, the
// split colour scale, the ring gauge and the notice box.
#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/Charts/PainterGeometry.h"
#include "KVRSDK/DebugTrace.h"
#include "KVRSDK/StartupGlobals.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using chartpaint::ClampPercent;
using chartpaint::SignedText;

namespace {

const Color kWhite(255, 255, 255);
const Color kGrey(128, 128, 128);
const Color kBlack(0, 0, 0);
const Color kRangeGreen(0, 200, 0);

// Saves the smoothing mode and the text rendering hint and puts them back.
class SavedModes {
public:
    // Reads from g at once, so it must be built after the null test. The modes then come back on
    // each way out of the painter, early returns included.
    explicit SavedModes(Graphics* g)
        : m_g(g), m_smoothing(g->GetSmoothingMode()), m_hint(g->GetTextRenderingHint()) {}
    ~SavedModes() {
        m_g->SetSmoothingMode(m_smoothing);
        m_g->SetTextRenderingHint(m_hint);
    }
    // A copy would put the modes back a second time, at the wrong moment.
    SavedModes(const SavedModes&) = delete;
    SavedModes& operator=(const SavedModes&) = delete;

private:
    Graphics* m_g;
    SmoothingMode m_smoothing;
    TextRenderingHint m_hint;
};

StringFormat alignedFormat(StringAlignment horizontal, StringAlignment vertical, INT flags = 0) {
    StringFormat format(flags);
    format.SetAlignment(horizontal);
    format.SetLineAlignment(vertical);
    return format;
}

void drawText(Graphics* g, const QString& text, const Font& font, const RectF& box,
              StringAlignment horizontal, StringAlignment vertical, const Color& colour) {
    const StringFormat format = alignedFormat(horizontal, vertical);
    SolidBrush brush(colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

// Shrinks a square by the same amount on all four sides: size 111 inset by 5 gives 101, with the
// same centre.
RectF inset(float x, float y, float size, float by) {
    return RectF(x + by, y + by, size - 2 * by, size - 2 * by);
}

// Steps 2 to 5 of the signed ring: the disc, the white remainder beyond the
// value, the ring and the value pie inside it.
void paintRingDiscs(Graphics* g, float x, float y, float size, const Color& ringColor, const Color& arcColor,
                    float percent) {
    // Each step covers the middle of the one before, so the order can't change. At size 111, e is
    // 5 pixels: the part beyond the value shows white from 5 to 10 pixels inside the edge, while
    // the part up to the value keeps the ring colour there and looks thicker.
    const float e = size / 22.2f;
    SolidBrush ring(ringColor);
    SolidBrush white(kWhite);
    SolidBrush arc(arcColor);
    g->FillEllipse(&ring, x, y, size, size);
    // Angles run clockwise and 270 is twelve o'clock. At 25% the white part starts at 360 % 360 =
    // 0, three o'clock, and sweeps 270 degrees back to the top. Percent must already be within 0
    // to 100, which the callers see to with ClampPercent.
    const float start = static_cast<float>(static_cast<int>(percent * 3.6f + 270.0f) % 360);
    g->FillPie(&white, inset(x, y, size, e), start, (100.0f - percent) * 3.6f);
    g->FillEllipse(&ring, inset(x, y, size, 2 * e));
    g->FillEllipse(&white, inset(x, y, size, 3 * e));
    g->FillPie(&arc, inset(x, y, size, 4 * e), 270.0f, percent * 3.6f);
}

// Inner disc with its outline and the 4-pixel value arc around it, as the
// flat ring overlay and the value marker draw them.
void paintFlatRing(Graphics* g, float cx, float cy, float outer, float inner, const Color& fill,
                   const Color& ringColor, float percent) {
    // outer is the radius of the arc's centre line, so the 4-pixel pen reaches 2 pixels to either
    // side. The callers pass outer - 4 as inner, which leaves a narrow gap between arc and
    // outline.
    SolidBrush brush(fill);
    g->FillEllipse(&brush, cx - inner, cy - inner, 2 * inner, 2 * inner);
    Pen thin(ringColor, 1.0f);
    g->DrawEllipse(&thin, cx - inner, cy - inner, 2 * inner, 2 * inner);
    Pen thick(ringColor, 4.0f);
    g->DrawArc(&thick, cx - outer, cy - outer, 2 * outer, 2 * outer, 270.0f, percent * 3.6f);
}

void paintArcBadge(Graphics* g, float x, float y, float size, const Color& color, const QString& text,
                   float percent, bool halo) {
    if (!g)
        return;
    // The smoothing mode is put back at the end, but the page unit stays at pixels for whatever
    // the caller draws next.
    const SmoothingMode smoothing = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    const chartpaint::ArcBadgeArc arc = chartpaint::ArcBadgeAngles(size, percent);
    const float w = arc.penWidth;
    // A pen draws on both sides of its path, so the path is moved in by half the pen width: size
    // 100 with a pen of 10 gives a box of 90, and the stroke stays inside the square.
    const RectF box(x + w / 2, y + w / 2, size - w, size - w);
    if (halo) {
        // The white track shows 2 pixels on either side of the coloured arc drawn over it.
        Pen outline(kWhite, w + 4.0f);
        g->DrawEllipse(&outline, box);
    } else {
        Pen outline(color, 1.0f);
        g->DrawEllipse(&outline, box);
    }
    Pen pen(color, w);
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    g->DrawArc(&pen, box, arc.start, arc.sweep);
    Font font(QStringLiteral("Arial"), 0.3f * size, FontStyleRegular, UnitPixel);
    drawText(g, text, font, box, StringAlignmentCenter, StringAlignmentCenter, color);
    g->SetSmoothingMode(smoothing);
}

// The points in which DrawSplitPanel and DrawSplitPanelEx differ; paintSplitPanel does the rest
// for both. reach is how far the vertical marks stand out above and below the bar.
struct SplitPanelLook {
    RectF bar;
    bool shrinkFill;
    float rangeWidth;
    float reach;
    float markerWidth;
};

void paintSplitPanel(Graphics* g, float x, float y, float w, float h, float valuePercent, float lowerPercent,
                     float upperPercent, const QString& leftText, const QString& rightText,
                     const QString& topText, const Color& markerColor, const Font* font, bool reversed,
                     const SplitPanelLook& look) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeNone);
    const RectF& bar = look.bar;
    // Gradient stops must rise from 0 to 1, so the band edges are kept in
    // that order inside the bar.
    const float lo = ClampPercent(lowerPercent) / 100.0f;
    // If the upper limit is below the lower one, the band shrinks to nothing at the lower limit:
    // 70 and 40 both become 0.7.
    const float hi = std::max(lo, ClampPercent(upperPercent) / 100.0f);
    Color colours[9] = {Color(255, 0, 0),   Color(255, 128, 0), Color(255, 255, 0),
                        Color(128, 255, 0), Color(0, 200, 0),   Color(0, 255, 0),
                        Color(0, 255, 255), Color(0, 0, 255),   Color(128, 0, 255)};
    // Only the colours are turned round; the positions stay, so the middle green remains between
    // the limits.
    if (reversed)
        std::reverse(std::begin(colours), std::end(colours));
    // Limits of 30 and 60 give stops at 0, 0.1, 0.2, 0.3, 0.45, 0.6, 0.73, 0.87 and 1: three steps
    // up to the band, its middle, and three steps after it.
    const REAL positions[9] = {
        0.0f, lo / 3, 2 * lo / 3, lo, lo + (hi - lo) / 2, hi, hi + (1 - hi) / 3, hi + 2 * (1 - hi) / 3, 1.0f};
    const RectF fill = look.shrinkFill ? RectF(bar.X, bar.Y, bar.Width - 1, bar.Height - 1) : bar;
    // A gradient brush can't be made for a rectangle without area, so a bar that is too small gets
    // no fill, only its marks.
    if (fill.Width > 0 && fill.Height > 0) {
        LinearGradientBrush gradient(fill, colours[0], colours[8], LinearGradientModeHorizontal);
        gradient.SetInterpolationColors(colours, positions, 9);
        g->FillRectangle(&gradient, fill);
    }
    auto line = [&](float percent, const Color& colour, float width) {
        Pen pen(colour, width);
        // The percent is not clamped here, so a value of 110 is marked a tenth of the bar's width
        // beyond its right end.
        const float px = bar.X + bar.Width * percent / 100.0f;
        g->DrawLine(&pen, px, bar.Y - look.reach, px, bar.Y + bar.Height + look.reach);
    };
    line(lowerPercent, kRangeGreen, look.rangeWidth);
    line(upperPercent, kRangeGreen, look.rangeWidth);
    // The value comes last so that it stays visible on top of a limit at the same place.
    line(valuePercent, markerColor, look.markerWidth);
    if (!font)
        return;
    // The bar takes the middle 70 percent of the width. The side texts get 15 percent each and are
    // aligned towards it, and the top text has the upper half.
    drawText(g, leftText, *font, RectF(x, y, 0.15f * w, h), StringAlignmentFar, StringAlignmentFar,
             markerColor);
    drawText(g, rightText, *font, RectF(x + 0.85f * w, y, 0.15f * w, h), StringAlignmentNear,
             StringAlignmentFar, markerColor);
    drawText(g, topText, *font, RectF(x, y, w, h / 2), StringAlignmentCenter, StringAlignmentCenter,
             markerColor);
}

} // namespace

// --- label boxes and block layout ---

void CKVRChart::DrawLabelValue(Graphics* g, RectF box, UINT labelTextId, const QString& value,
                               bool inlineLayout) {
    DrawLabelText(g, box, g_languageTable.GetString(labelTextId), value, inlineLayout);
}

// The font sizes follow the box height in millimetres: a box of 4 gives a label of 2.8 and a value
// of 3.6. Inline, the value starts where the measured label ends; otherwise the value sits at the
// right edge and the label ends where the value begins.
void CKVRChart::DrawLabelText(Graphics* g, RectF box, const QString& label, const QString& value,
                              bool inlineLayout) {
    if (!g)
        return;
    const QString labelText = platform::format::Sprintf(QStringLiteral("%s: "), label);
    Font labelFont(FontFamily::GenericSansSerif(), 0.7f * box.Height, FontStyleItalic, UnitMillimeter);
    Font valueFont(FontFamily::GenericSansSerif(), 0.9f * box.Height, FontStyleBold, UnitMillimeter);
    if (inlineLayout) {
        RectF measured;
        g->MeasureString(labelText, -1, &labelFont, box, &measured);
        drawText(g, labelText, labelFont, box, StringAlignmentNear, StringAlignmentCenter, kGrey);
        drawText(g, value, valueFont,
                 RectF(box.X + measured.Width, box.Y, box.Width - measured.Width, box.Height),
                 StringAlignmentNear, StringAlignmentCenter, kBlack);
        return;
    }
    RectF valueSize;
    g->MeasureString(value, -1, &valueFont, box, &valueSize);
    drawText(g, value, valueFont, box, StringAlignmentFar, StringAlignmentCenter, kBlack);
    RectF labelSize;
    // Measured in a box of double width, so that a label too long for the real box still shows its
    // full length.
    g->MeasureString(labelText, -1, &labelFont, RectF(box.X, box.Y, 2 * box.Width, box.Height), &labelSize);
    const float room = box.Width - valueSize.Width;
    float overflow = 0.0f;
    if (labelSize.Width > room) {
        // A label that is too long grows to the left out of the box instead of being cut. With a
        // box of 50, a value of 12 and a label of 45, room is 38 and overflow 7, so the label
        // starts 7 mm before the box.
        overflow = labelSize.Width - room;
        DebugTraceRaw(__FILE__, __LINE__,
                      platform::format::Sprintf(
                          QStringLiteral(
                              "\r\n=====================\t\tOversize on %f mm during print string '%s'!\r\n"),
                          static_cast<double>(overflow), label));
    }
    drawText(g, labelText, labelFont, RectF(box.X - overflow, box.Y, room + overflow, box.Height),
             StringAlignmentFar, StringAlignmentCenter, kGrey);
}

void CKVRChart::LayoutLabelRow(float x, float y, float width, float height, int rows, float rowHeight,
                               RectF* lower, RectF* upper, bool square) {
    // Keeps one row more than asked for as the space between the two areas. With height 50, one
    // row of 5 and width 100, the picture is 40 high from y + 10, and the upper area is 5 high. As
    // a square the picture becomes 40 wide and starts at x + 30. The height must exceed the band,
    // or the picture's height is not positive.
    const float band = static_cast<float>(rows + 1) * rowHeight;
    RectF picture(x, y + band, width, height - band);
    if (square) {
        picture.Width = picture.Height;
        picture.X = x + (width - picture.Height) / 2;
    }
    // Either output may be null when the caller needs only the other.
    if (lower)
        *lower = picture;
    if (upper)
        *upper = RectF(x, y, 1.1f * width, height - picture.Height - rowHeight);
}

// --- rings and markers ---

void CKVRChart::DrawSignedRing(Graphics* g, float x, float y, float size, Color ringColor, Color arcColor,
                               Color textColor, const QString& valueText, float percent, int sign) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    paintRingDiscs(g, x, y, size, ringColor, arcColor, ClampPercent(percent));
    Font font(FontFamily::GenericSansSerif(), 0.26f * size, FontStyleBold, UnitPixel);
    drawText(g, SignedText(valueText, sign), font, RectF(x, y, size, size), StringAlignmentCenter,
             StringAlignmentCenter, textColor);
}

// The ring's diameter is the height of r, and the label starts to its right. DrawSignedRing saves
// and restores the modes for itself, so the ones set here still hold for the label.
void CKVRChart::DrawRingOverlay(Graphics* g, RectF r) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float h = r.Height;
    // The clamped percent is written back to the member, so painting also corrects the stored
    // value.
    m_ringPercent = ClampPercent(m_ringPercent);
    DrawSignedRing(g, r.X, r.Y, h, m_ringColors[0], m_ringColors[1], m_ringColors[2], m_ringValueText,
                   m_ringPercent, m_ringSign);
    Font font(FontFamily::GenericSansSerif(), 0.34f * h, FontStyleRegular, UnitPixel);
    drawText(g, m_ringLabel, font, RectF(r.X + 1.2f * h, r.Y, r.Width - (r.X + 1.5f * h), h),
             StringAlignmentNear, StringAlignmentCenter, m_ringColors[3]);
}

void CKVRChart::DrawRingOverlayFlat(Graphics* g, RectF r) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    m_ringPercent = ClampPercent(m_ringPercent);
    const float h = r.Height;
    // For a height of 100 the radius is 47: the 4-pixel arc covers 45 to 49 and stays one pixel
    // inside the square, and the inner disc has a radius of 43.
    const float outer = (h - 4 - 2) / 2;
    paintFlatRing(g, r.X + h / 2, r.Y + h / 2, outer, outer - 4, m_ringColors[1], m_ringColors[0],
                  m_ringPercent);
    Font valueFont(QStringLiteral("Arial"), 0.26f * h, FontStyleBold, UnitPixel);
    drawText(g, SignedText(m_ringValueText, m_ringSign), valueFont, RectF(r.X, r.Y, h, h),
             StringAlignmentCenter, StringAlignmentCenter, m_ringColors[2]);
    Font captionFont(QStringLiteral("Arial"), 0.26f * h, FontStyleRegular, UnitPixel);
    drawText(g, m_ringLabel, captionFont, RectF(r.X + 1.2f * h, r.Y, r.Width - (r.X + 1.5f * h), h),
             StringAlignmentNear, StringAlignmentCenter, m_ringColors[3]);
}

// Draws the same flat ring as DrawRingOverlayFlat, but from its arguments alone, and sets number
// and unit in two sizes that are centred as one piece.
void CKVRChart::DrawValueMarker(Graphics* g, float x, float y, float size, Color fillColor, Color ringColor,
                                Color textColor, const QString& valueText, float percent, int sign) const {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float outer = (size - 6) / 2;
    const float cx = x + size / 2;
    paintFlatRing(g, cx, y + size / 2, outer, outer - 4, fillColor, ringColor, ClampPercent(percent));

    const chartpaint::MarkerText text = chartpaint::SplitMarkerText(valueText, sign);
    const RectF box(x, y, size, size);
    const StringFormat format = alignedFormat(StringAlignmentNear, StringAlignmentCenter);
    Font numberFont(QStringLiteral("Arial"), 0.24f * size, FontStyleBold, UnitPixel);
    Font unitFont(QStringLiteral("Arial"), 0.14f * size, FontStyleRegular, UnitPixel);
    RectF numberSize;
    RectF unitSize;
    g->MeasureString(text.number, -1, &numberFont, box, &format, &numberSize);
    if (!text.unit.isEmpty())
        g->MeasureString(text.unit, -1, &unitFont, box, &format, &unitSize);
    // MeasureString adds some padding to the text, so part of it is taken off to bring the unit
    // close to the number: a height of 20 takes off 3.4. An empty number keeps the width 0 and
    // must not become negative.
    float numberWidth = numberSize.Width;
    if (numberWidth != 0.0f)
        numberWidth -= 0.17f * numberSize.Height;
    // Without a unit, unitSize keeps its zero width and the number alone is centred.
    const float left = cx - (numberWidth + unitSize.Width) / 2;
    SolidBrush brush(textColor);
    g->DrawString(text.number, -1, &numberFont, RectF(left, y, size, size), &format, &brush);
    if (!text.unit.isEmpty())
        g->DrawString(text.unit, -1, &unitFont, RectF(left + numberWidth, y, size, size), &format, &brush);
}

void CKVRChart::DrawArcBadge(Graphics* g, float x, float y, float size, Color color, const QString& text,
                             float percent) {
    paintArcBadge(g, x, y, size, color, text, percent, false);
}

void CKVRChart::DrawArcBadgeHalo(Graphics* g, float x, float y, float size, Color color, const QString& text,
                                 float percent) {
    paintArcBadge(g, x, y, size, color, text, percent, true);
}

// --- scales and boxes ---

void CKVRChart::DrawSplitPanel(Graphics* g, float x, float y, float w, float h, float valuePercent,
                               float lowerPercent, float upperPercent, const QString& leftText,
                               const QString& rightText, const QString& topText, Color markerColor,
                               const Font* font, bool reversed) {
    // With h 40 the bar runs from y + 23 to y + 37, and the marks, reaching 3 further, fill the
    // lower half exactly. The fill is one unit smaller than the bar, so h must be above 14 for the
    // gradient to show.
    const SplitPanelLook look{RectF(x + 0.15f * w, y + h / 2 + 3, 0.7f * w, h / 2 - 6), true, 1.0f, 3.0f,
                              2.0f};
    paintSplitPanel(g, x, y, w, h, valuePercent, lowerPercent, upperPercent, leftText, rightText, topText,
                    markerColor, font, reversed, look);
}

void CKVRChart::DrawSplitPanelEx(Graphics* g, float x, float y, float w, float h, float valuePercent,
                                 float lowerPercent, float upperPercent, const QString& leftText,
                                 const QString& rightText, const QString& topText, Color markerColor,
                                 double markerWidth, const Font* font, bool reversed) {
    // Here the bar takes the whole lower half, so the marks stand out one unit beyond the panel's
    // lower edge.
    const SplitPanelLook look{RectF(x + 0.15f * w, y + h / 2, 0.7f * w, h / 2), false, 0.1f, 1.0f,
                              static_cast<float>(markerWidth)};
    paintSplitPanel(g, x, y, w, h, valuePercent, lowerPercent, upperPercent, leftText, rightText, topText,
                    markerColor, font, reversed, look);
}

void CKVRChart::DrawRingGauge(Graphics* g, RectF box, float from, float to, float value, Color ringColor,
                              Color arcColor, Color textColor, const QString& valueFormat,
                              const QString& caption) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float size = std::min(box.Width, box.Height);
    // The ring shows the value's clamped place between from and to, while the text in the middle
    // prints the value itself. valueFormat must therefore hold a conversion for a double, such as
    // %.1f.
    paintRingDiscs(g, box.X, box.Y, size, ringColor, arcColor,
                   ClampPercent(chartpaint::RingGaugePercent(from, to, value)));
    if (!valueFormat.isEmpty()) {
        Font font(FontFamily::GenericSansSerif(), 0.25f * size, FontStyleBold, UnitPixel);
        drawText(g, platform::format::Sprintf(valueFormat, static_cast<double>(value)), font,
                 RectF(box.X, box.Y, size, size), StringAlignmentCenter, StringAlignmentCenter, textColor);
    }
    if (!caption.isEmpty()) {
        Font font(FontFamily::GenericSansSerif(), 0.25f * size, FontStyleRegular, UnitPixel);
        // Wider than the box by a quarter of the ring on each side, to give long captions room. At
        // size 100 the text's lower edge lies 5 pixels below the box.
        const RectF area(box.X - 0.25f * size, box.Y - 0.05f * size, box.Width + 0.5f * size,
                         box.Height + 0.1f * size);
        drawText(g, caption, font, area, StringAlignmentCenter, StringAlignmentFar, Color(10, 10, 10));
    }
}

// The fill comes first because the 2-pixel outline lies half inside the box and would be partly
// covered. The font follows the UI scale: 1.5 gives 22.5 pixels, while the box keeps the size the
// caller gave.
void CKVRChart::DrawNoticeBox(Graphics* g, RectF box, const QString& text) {
    if (!g)
        return;
    SavedModes saved(g);
    g->SetSmoothingMode(SmoothingModeNone);
    SolidBrush white(kWhite);
    g->FillRectangle(&white, box);
    Pen outline(kBlack, 2.0f);
    g->DrawRectangle(&outline, box);
    Font font(FontFamily::GenericSansSerif(), static_cast<float>(15.0 * GetUIScale()), FontStyleBold,
              UnitPixel);
    drawText(g, text, font, box, StringAlignmentCenter, StringAlignmentCenter, kBlack);
}
