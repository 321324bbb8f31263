// The matrix chart's report painter: the bead mosaic of the series' windows
// under a colour bar with its labels and shares, the value row, and on
// request the HPA-D scale, in the units of the report page (millimetres).
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartMatrix.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kRowHeight = 4.0f;
// Millimetres per bead pixel in a square of 26.8 mm.
constexpr float kReferenceSide = 26.8f;
// Together with the side above this fixes the ratio of bead scale to square width that DrawReport
// applies to other sizes.
constexpr float kReferenceScale = 0.08f;
constexpr float kLabelSize = 2.0f;
const Color kLabelColour(36, 150, 36);
const Color kBlack(0, 0, 0);

void fillColourBar(Graphics* g, const RectF& bar) {
    static const Color colours[10] = {
        Color(0, 0, 0),   Color(255, 0, 0), Color(255, 128, 0), Color(255, 255, 0), Color(128, 255, 0),
        Color(0, 200, 0), Color(0, 255, 0), Color(0, 255, 255), Color(0, 0, 255),   Color(255, 255, 255)};
    // GDI+ requires the positions to begin at 0 and end at 1, with one for each colour.
    static const REAL positions[10] = {0.0f, 0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f, 1.0f};
    g->SetSmoothingMode(SmoothingModeNone);
    LinearGradientBrush brush(PointF(bar.X, bar.Y), PointF(bar.GetRight(), bar.Y), colours[0], colours[9]);
    // These stops replace the two colours given to the constructor, so one brush covers the whole
    // bar.
    brush.SetInterpolationColors(colours, positions, 10);
    g->FillRectangle(&brush, bar);
    Pen grey(Color(128, 128, 128), 0.1f);
    g->DrawRectangle(&grey, bar);
}

void drawBarTexts(Graphics* g, const RectF& bar, const MatrixLevels& levels, const QString& lowLabel,
                  const QString& highLabel) {
    // The size is given in millimetres, like the boxes it is fitted to.
    const Font font(FontFamily::GenericSansSerif(), kLabelSize, FontStyleRegular, UnitMillimeter);
    const float w = bar.Width;
    const float m = bar.Height;
    // The bar's height m doubles as the space beside it. With a bar from 20 to 50 and m at 1, the
    // low label's box runs from -11 to 19 and the high label's from 51 to 81.
    const RectF lowBox(bar.X - w - m, bar.Y - kLabelSize, w, m + 2 * kLabelSize);
    DrawAlignedText(g, lowLabel, font, lowBox, StringAlignmentFar, StringAlignmentCenter, kLabelColour);
    DrawAlignedText(g, highLabel, font, RectF(lowBox.X + 2 * w + 2 * m, lowBox.Y, w, lowBox.Height),
                    StringAlignmentNear, StringAlignmentCenter, kLabelColour);
    const float shares[3] = {levels.lowShare, levels.middleShare, levels.highShare};
    // Each share is centred under its own third of the bar.
    for (int i = 0; i < 3; ++i)
        DrawAlignedText(g, Sprintf(QStringLiteral("%.0f%%"), shares[i]), font,
                        RectF(bar.X + i * w / 3, bar.Y + m, w / 3, kRowHeight), StringAlignmentCenter,
                        StringAlignmentNear, kBlack);
}

void drawPixelText(Graphics* g, const QString& text, float size, const RectF& box, StringAlignment vertical,
                   const Color& colour) {
    const Font font(FontFamily::GenericSansSerif(), size, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, text, font, box, StringAlignmentCenter, vertical, colour);
}

// The HPA-D column at the section's right edge less 0.12 of its width, as
// high as the mosaic, from the square's top.
void drawHpaScale(Graphics* g, const RectF& rect, float top, float height, const MatrixLevels& levels) {
    // Low windows count twice, middle ones once and high ones not at all: 30% low and 50% middle
    // give 110, and all low gives 200. The fraction is cut off, and the clamp keeps the result on
    // the printed scale.
    const int index = std::clamp(static_cast<int>(2 * levels.lowShare + levels.middleShare), 0, 200);
    const float colW = 0.1f * rect.Width;
    const float colX = rect.GetRight() - 0.12f * rect.Width;
    // The bar takes the middle half of the column. It starts 14% down and ends level with the
    // given height, which leaves room for the title above.
    const RectF bar(colX + colW / 4, top + 0.14f * height, colW / 2, 0.86f * height);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    static const Color bands[4] = {Color(255, 0, 0), Color(255, 165, 0), Color(255, 255, 0),
                                   Color(0, 128, 0)};
    // Four equal bands with red on top and green at the foot, so a high index belongs to the red
    // end.
    const float bandHeight = (bar.Height - 1) / 4;
    Pen black(kBlack, 0.3f);
    for (int i = 0; i < 4; ++i) {
        SolidBrush fill(bands[i]);
        const RectF band(bar.X, bar.Y + i * bandHeight, bar.Width - 1, bandHeight);
        g->FillRectangle(&fill, band);
        g->DrawRectangle(&black, band);
    }

    g->SetSmoothingMode(SmoothingModeNone);
    // The number goes below the column, in a box three columns wide so that it is not cut to the
    // column's width.
    drawPixelText(g, Sprintf(QStringLiteral("%d"), index), 2.8f,
                  RectF(colX - 1.05f * colW, top + 1.18f * height, 3 * colW, height), StringAlignmentNear,
                  kBlack);
    Pen marker(kBlack, 0.5f);
    // The marker starts at the bar's foot for index 0 and rises with the index.
    const float markerY = bar.GetBottom() - index / 200.0f * height;
    g->DrawLine(&marker, bar.X - 2, markerY, bar.GetRight() + 1, markerY);

    // The box ends 10% below the top and the text sits on its lower edge, just above where the bar
    // begins.
    drawPixelText(g, QStringLiteral("HPA-D"), 2.4f, RectF(colX - colW, top - 0.9f * height, 3 * colW, height),
                  StringAlignmentFar, kBlack);
    // Both legend texts share this left edge and size and set their own tops, at 0.4 and 0.6 of
    // the section's height.
    const RectF legend(rect.X + 0.85f * rect.Width, 0, 0.1f * rect.Width, 0.1f * rect.Height);
    drawPixelText(g, QStringLiteral("HPA-D\n0 - 200"), 2.4f,
                  RectF(legend.X, rect.Y + 0.4f * rect.Height, legend.Width, legend.Height),
                  StringAlignmentFar, kBlack);
    drawPixelText(g, QStringLiteral("WNL\n0 - 50"), 2.4f,
                  RectF(legend.X, rect.Y + 0.6f * rect.Height, legend.Width, legend.Height),
                  StringAlignmentFar, Color(0, 128, 0));
}

} // namespace

// Works without a chart window: the levels are computed from the given intervals and the bead
// pictures are loaded for this one call. The mosaic's measured size then places the bar, its texts
// and the HPA-D column.
void CKVRChartMatrix::DrawReport(Graphics* g, RectF rect, const int* intervals, int count, double value,
                                 QString lowLabel, QString highLabel, QString valueLabel, int inlineLabel,
                                 bool hpaScale) {
    if (!g)
        return;
    RectF square, labels;
    LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 1, kRowHeight, &square, &labels, true);
    MatrixLevels levels = ComputeMatrixLevels(intervals, count);
    // Without data the bar still appears, with 0% under each third, and the HPA-D index comes out
    // as 0.
    if (!levels.hasData())
        levels.lowShare = levels.middleShare = levels.highShare = 0.0f;

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The layout constants are millimetres, so this has to precede all drawing.
    g->SetPageUnit(UnitMillimeter);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);

    // The bead scale grows with the square: 26.8 wide gives 0.08 and 53.6 gives 0.16, so the
    // picture keeps its proportions.
    const float s = square.Width / kReferenceSide * kReferenceScale;
    BeadImages beads;
    beads.Load();
    // The geometry is measured from the pictures, so they must be loaded first.
    const BeadMosaicGeometry geometry = BeadMosaicGeometry::For(beads, s);
    const float width = geometry.width();
    const float height = geometry.height();
    const float x0 = square.X + (square.Width - width) / 2;
    // The bar is 4.5% of the mosaic's height. The mosaic starts three such bands down, which
    // leaves two for the shares: at a height of 20 the band is 0.9 and the beads begin 2.7 below
    // the square's top.
    const float band = height * 0.045f;
    // The bead frame is scaled here as well, while the window view keeps it at 2 pixels.
    DrawBeadMosaic(g, beads, geometry, x0, square.Y + 3 * band, 2 * s, levels.levels.data());
    beads.Clear();

    const RectF bar(x0, square.Y, width, band);
    fillColourBar(g, bar);
    drawBarTexts(g, bar, levels, lowLabel, highLabel);

    // The value arrives in percent, not as the fraction the window keeps: 63.2 prints as 63% and
    // 0.4 as 1%.
    const QString valueText = Sprintf(QStringLiteral("%.0f%%"), std::max(value, 1.0));
    // The row may use the whole section width, not just the part the layout returned.
    DrawLabelText(g, RectF(labels.X, labels.Y, rect.Width, kRowHeight), valueLabel, valueText,
                  inlineLabel != 0);
    if (hpaScale)
        drawHpaScale(g, rect, square.Y, height, levels);
}
