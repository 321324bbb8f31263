// The ACP disc chart's disc view: the rings as a shallow cylinder seen from
// above, the two gradient scales, the centralisation bar and the ACP badge.
#include "app/charts/AcpMeasures.h"
#include "app/charts/ChartText.h"
#include "app/charts/GradientScale.h"
#include "app/charts/KVRChartACP.h"
#include "app/charts/RimEllipse.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Numkit/Rounding.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// A ring's ellipse in the 133 × 123 reference box at (bx, by).
struct RingEllipse {
    // Whole pixels. y is the top of the circle before it is flattened, so callers add half of the
    // lost height to keep the ellipse centred.
    int x, y, width, height;
};

// Diameter is 3 · radius · s, and one offset, taken from the box's 123, serves for both x and y.
// For radius 70.5 at s = 1, d is 211.5, the offset RoundHalfUp(−44.25) = −44, the width 212 and
// the height 106. A ring wider than the box gets a negative offset and spreads evenly over its
// edges.
RingEllipse ringEllipse(double radius, double s, int bx, int by) {
    const double d = radius * 2 * 1.5 * s;
    const int offset = RoundHalfUp((123 - d) / 2);
    const int width = RoundHalfUp(d);
    return {bx + offset, by + offset, width, static_cast<int>(width * 0.5)};
}

} // namespace

// Paints from back to front: side, top face, scales, bar, badge. Ring 0 is read before the loop
// looks at ringCount, so a result with at least one ring is expected here.
void CKVRChartACP::drawDiscView(Graphics* g, const CRect& plot) {
    SetIndexViewModes(g);
    const double s = GetUIScale();
    const int w = plot.Width(), h = plot.Height();
    const int bx = plot.left + (w - 133) / 2;
    const int by = plot.top + (h - 123) / 2;
    const int depth = static_cast<int>(15 * s);

    // The side, from the outer ring.
    const RingEllipse outer = ringEllipse(m_result.ringRadii[0], s, bx, by);
    // Half of the height lost by flattening, then half the depth further down. With width 212 and
    // depth 15 that is 53 + 7 below outer.y. The face is lifted by the same depth / 2, so the
    // cylinder stays centred on the box.
    const int sideTop = outer.y + static_cast<int>((outer.width - outer.width * 0.5) / 2) + depth / 2;
    // The layers climb one pixel at a time from the bottom. At depth 15 the last one (j = 14) lies
    // 7 above the centred position, just where the top face is drawn, so no gap shows between side
    // and face. At an even depth the face lies one pixel higher.
    for (int j = 0; j < depth; ++j) {
        const float y = static_cast<float>(sideTop - j);
        if (j == 0) {
            // The bottom layer is filled; the layers above need outlines alone, since the top face
            // is painted over their middle.
            SolidBrush base(HalvedRingColour(m_result.ringColours[0], 128));
            g->FillEllipse(&base, static_cast<float>(outer.x), y, static_cast<float>(outer.width),
                           static_cast<float>(outer.height));
        } else {
            Pen side(HalvedRingColour(m_result.ringColours[0], 16), 1.0f);
            g->DrawEllipse(&side, static_cast<float>(outer.x), y, static_cast<float>(outer.width),
                           static_cast<float>(outer.height));
        }
    }
    // The top face, the inner rings over the outer ones.
    for (int k = 0; k < m_result.ringCount; ++k) {
        // Radii fall as k rises, so the order matters: painted the other way round, the large
        // ellipses would end up over the small ones.
        const RingEllipse ring = ringEllipse(m_result.ringRadii[k], s, bx, by);
        SolidBrush fill(RingColour(m_result.ringColours[k], 50));
        g->FillEllipse(
            &fill, static_cast<float>(ring.x),
            static_cast<float>(ring.y + static_cast<int>((ring.width - ring.width * 0.5) / 2) - depth / 2),
            static_cast<float>(ring.width), static_cast<float>(ring.height));
    }

    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    // The shape index scale stands at the right and the LF share scale at the left, both over the
    // middle half of the height. In a plot of 400 × 300 they start at x = 332 and x = 40, are 40
    // wide and run from y = 75 to 225.
    DrawGradientScale(g, RectF(plot.left + 0.83f * w, plot.top + 0.25f * h, 0.1f * w, 0.5f * h),
                      m_result.shapeIndex, m_colour, m_labels[7], 1.0f, kShapeScale);
    DrawGradientScale(g, RectF(plot.left + 0.1f * w, plot.top + 0.25f * h, 0.1f * w, 0.5f * h),
                      m_result.lfShare, m_colour, m_labels[8], 1.0f, kLfShareScale);
    drawCentralisationBar(g, plot);
    drawBadge(g, plot);
}

void CKVRChartACP::drawCentralisationBar(Graphics* g, const CRect& plot) {
    // These two modes are not put back on return, so drawBadge, called next, starts with them.
    g->SetSmoothingMode(SmoothingModeNone);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float s = static_cast<float>(GetUIScale());
    const float w = static_cast<float>(plot.Width()), h = static_cast<float>(plot.Height());
    const RectF bar(plot.left + 0.195f * w, plot.top + h - 0.12f * h, 0.586f * w, 0.05f * h);
    // The two end colours only satisfy the constructor; SetInterpolationColors replaces them with
    // the nine stops below. GDI+ wants the first position to be 0 and the last 1.
    LinearGradientBrush gradient(PointF(bar.X, bar.Y), PointF(bar.GetRight(), bar.Y), Color(255, 0, 0),
                                 Color(128, 0, 255));
    const Color colours[9] = {Color(255, 0, 0),   Color(255, 128, 0), Color(255, 255, 0),
                              Color(128, 255, 0), Color(0, 200, 0),   Color(0, 255, 0),
                              Color(0, 255, 255), Color(0, 0, 255),   Color(128, 0, 255)};
    const REAL positions[9] = {0.0f, 0.13f, 0.26f, 0.39f, 0.52f, 0.65f, 0.70f, 0.88f, 1.0f};
    gradient.SetInterpolationColors(colours, positions, 9);
    // One pixel short of the edge, because past the end of its line the brush starts over with
    // red.
    g->FillRectangle(&gradient, bar.X, bar.Y, bar.Width - 1, bar.Height - 1);

    // The ticks stand at a third and two thirds of the bar: for a width of 234 at 78 and 156.
    const float u = bar.Width / 9;
    Pen tick(Color(0, 200, 0), 1.0f);
    for (float at : {3 * u, 6 * u})
        g->DrawLine(&tick, bar.X + at, bar.Y - 3, bar.X + at, bar.GetBottom() + 3);
    Pen marker(Color(0, 0, 0), 2.0f);
    // CentralisationPosition's result is used as a fraction of the bar's width. The marker is
    // drawn after the ticks so that it stays visible where they meet.
    const auto x = static_cast<float>(bar.X + bar.Width * CentralisationPosition(m_result.centralisation));
    g->DrawLine(&marker, x, bar.Y - 3, x, bar.GetBottom() + 3);

    const Font bold(FontFamily::GenericSansSerif(), 14 * s, FontStyleBold, UnitPixel);
    // The caption boxes share the bar's vertical centre. With h = 300 the bar covers 264 to 279
    // and the captions 256.5 to 286.5, both centred on 271.5. They also end and start at the bar's
    // edges, as 0.195 + 0.586 = 0.781; change these factors together.
    const float captionTop = plot.top + h - 0.145f * h;
    DrawAlignedText(g, m_labels[1], bold,
                    RectF(static_cast<REAL>(plot.left), captionTop, 0.195f * w, 0.1f * h), StringAlignmentFar,
                    StringAlignmentCenter, m_colour);
    DrawAlignedText(g, m_labels[2], bold, RectF(plot.left + 0.781f * w, captionTop, 0.219f * w, 0.1f * h),
                    StringAlignmentNear, StringAlignmentCenter, m_colour);
    const Font regular(FontFamily::GenericSansSerif(), 14 * s, FontStyleRegular, UnitPixel);
    // The box is 0.1 h high and ends at the bar's top edge, so the text stands directly above the
    // bar.
    DrawAlignedText(g, Sprintf(QStringLiteral("%s = %.1f"), m_labels[3], m_result.centralisation), regular,
                    RectF(bar.X, bar.Y - 0.1f * h, bar.Width, 2 * bar.Height), StringAlignmentCenter,
                    StringAlignmentCenter, m_colour);
}

void CKVRChartACP::drawBadge(Graphics* g, const CRect& plot) {
    // An empty caption suppresses the value ring as well as the text.
    if (m_badgeCaption.isEmpty())
        return;
    const float s = static_cast<float>(GetUIScale());
    const float h = static_cast<float>(plot.Height());
    const RectF box(plot.left + 10.0f, plot.top + 10.0f, plot.Width() - 20.0f, h - 20);
    const ValueTones tones = TonesOf(AcpBadgeTone(m_acp));
    // Dividing by 2.9 turns an ACP of 145 into 50 and 290 into 100. The value is not clamped here.
    DrawSignedRing(g, box.X, box.Y, 0.18f * h, tones.strong, tones.light, tones.text,
                   Sprintf(QStringLiteral("%.0f"), m_acp), static_cast<float>(m_acp / 2.9), 0);
    const Font font(FontFamily::GenericSansSerif(), 14 * s, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, m_badgeCaption, font, RectF(box.X + 0.18f * h + 10, box.Y, box.Width, box.Height),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
}
