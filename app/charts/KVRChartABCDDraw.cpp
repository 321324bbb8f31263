// The index quadrant chart's three pictures: the explanatory tiles, the pies
// over rays of frame style 1 and the disc.
#include "app/charts/ChartText.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/KVRChartABCD.h"
#include "app/charts/PolarRays.h"
#include "app/charts/QuadrantDisc.h"
#include "app/charts/RimEllipse.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Paints the three window pictures of the chart, of which DrawContent picks one while holding the
// lock. The tiles use the stored texts; the other two show the four values as coloured quarters
// with formatted numbers in the plot's corners. Values, formats and corners share the index order
// A, B, C, D, whereas the disc painter takes its quarters as B, C, D, A, so values and colours are
// reordered there.
constexpr float kTextInset = 10.0f;

RectF deflated(const CRect& plot, float by) {
    return RectF(plot.left + by, plot.top + by, plot.Width() - 2 * by, plot.Height() - 2 * by);
}

// The corner of each index's text: A bottom left, B top left, C top right,
// D bottom right.
struct Corner {
    StringAlignment horizontal, vertical;
};
constexpr Corner kCorners[4] = {{StringAlignmentNear, StringAlignmentFar},
                                {StringAlignmentNear, StringAlignmentNear},
                                {StringAlignmentFar, StringAlignmentNear},
                                {StringAlignmentFar, StringAlignmentFar}};

} // namespace

// Text i belongs to picture kFirstTilePicture + i, so the order given to SetInfoTexts decides the
// pairing. At UI scale 1.5 the font size is 15 under frame style 1 and 18 otherwise.
void CKVRChartABCD::drawTiles(Graphics* g, const CRect& plot) {
    std::vector<InfoTile> tiles;
    for (int i = 0; i < kTileCount; ++i)
        tiles.push_back({kFirstTilePicture + i, m_infoTexts[i]});
    InfoTilesLook look;
    look.columns = 2;
    look.framed = m_frameStyle != 1;
    look.fontSize = static_cast<float>((m_frameStyle == 1 ? 10.0 : 12.0) * GetUIScale());
    look.textColour = m_colour;
    DrawInfoTiles(g, plot, tiles, look);
}

void CKVRChartABCD::drawRaysAndPies(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const PolarLayout layout = PolarLayoutOf(plot);
    DrawRaysAndCircles(g, layout, 60, m_majorGridColor);

    // A, B, C, D from the lower left, clockwise.
    const double values[4] = {m_a, m_b, m_c, m_d};
    // GDI+ angles run clockwise from the positive x axis: 90 points straight down, so A covers the
    // lower left quarter and D, from 0, the lower right.
    const float starts[4] = {90, 180, 270, 0};
    const Color fills[4] = {Color(128, 0, 128, 255), Color(128, 0, 255, 0), Color(128, 255, 225, 0),
                            Color(128, 255, 0, 255)};
    const Color outlines[4] = {Color(75, 123, 172), Color(75, 172, 75), Color(172, 172, 75),
                               Color(172, 75, 172)};
    // The factor 0.9 turns a percentage into degrees of a quarter: 50 gives 45 and 100 gives the
    // full 90.
    for (int i = 0; i < 4; ++i)
        DrawGlowingPie(g, layout, starts[i], static_cast<float>(values[i] * 0.9), fills[i], outlines[i]);

    const Color texts[4] = {Color(75, 123, 172), Color(50, 150, 50), Color(200, 123, 0), Color(172, 75, 172)};
    // The text follows the plot's height, not the UI scale: 400 pixels give 22.
    const Font font(QStringLiteral("Arial"), plot.Height() * 0.055f, FontStyleRegular, UnitPixel);
    const RectF box = deflated(plot, kTextInset);
    for (int i = 0; i < 4; ++i) {
        StringFormat format;
        format.SetAlignment(kCorners[i].horizontal);
        format.SetLineAlignment(kCorners[i].vertical);
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        SolidBrush brush(texts[i]);
        // Each stored format must take exactly one double, since that is what is passed.
        g->DrawString(Sprintf(m_formats[i], values[i]), -1, &font, box, &format, &brush);
    }
    // This removes clipping altogether, including a clip the caller may have set before.
    g->ResetClip();
}

void CKVRChartABCD::drawDisc(Graphics* g, const CRect& plot) {
    SetIndexViewModes(g);
    const float s = static_cast<float>(GetUIScale());
    const auto [cx, cy, r] = PlaceDisc(plot);

    QuadrantDiscLook look;
    look.depth = 15 * s;
    // The cast drops the fraction: at s = 1.5 the depth is 22.5, drawn with 22 layers one pixel
    // apart.
    look.layers = static_cast<int>(15 * s);
    look.layerStep = 1.0f;
    look.faintWedges = true;
    for (int k = 0; k < kQuarterCount; ++k) {
        look.strong[k] = kQuarterStrong[k];
        look.light[k] = kQuarterLight[k];
        look.arrow[k] = kQuarterStrong[k];
    }
    // Quarter 0 is B, so A goes last; the colour table below undoes this shift by giving A entry
    // 3.
    DrawQuadrantDisc(g, cx, cy, r, look, {m_b, m_c, m_d, m_a});

    // A to D in the colours of their quarters (quarter order B, C, D, A).
    const Font font(FontFamily::GenericSansSerif(), 14 * s, FontStyleRegular, UnitPixel);
    const RectF box = deflated(plot, kTextInset);
    const double values[4] = {m_a, m_b, m_c, m_d};
    const Color colours[4] = {kQuarterStrong[3], kQuarterStrong[0], kQuarterStrong[1], kQuarterStrong[2]};
    for (int i = 0; i < 4; ++i)
        DrawAlignedText(g, Sprintf(m_formats[i], values[i]), font, box, kCorners[i].horizontal,
                        kCorners[i].vertical, colours[i]);
}
