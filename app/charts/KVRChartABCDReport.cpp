// The index quadrant chart's report painter: the disc with its corner
// letters below four label rows, in the units of the report page
// (millimetres).
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartABCD.h"
#include "app/charts/QuadrantDisc.h"

#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Paints the chart onto a report page: a layout step splits the area into a disc square and label
// rows, then come the disc, its corner letters and the four rows with rounded percentages. The
// values arrive as arguments, so no chart window is involved. Row heights and line widths are
// plain numbers while the letter font is set in millimetres, so the caller's graphics must already
// use millimetres as its page unit.
constexpr float kRowHeight = 4.0f;
constexpr int kRows = 4;
constexpr float kLetterSize = 4.0f; // mm

// The tables are in quarter order B, C, D, A, the same as the values given to DrawQuadrantDisc, so
// green at index 0 belongs to B.
QuadrantDiscLook reportLook() {
    QuadrantDiscLook look;
    // Depth equals layers times step, 15 × 0.1 = 1.5; change the three together.
    look.depth = 1.5f;
    look.layers = 15;
    look.layerStep = 0.1f;
    look.baseWedges = true;
    look.arrowWidth = 0.1f;
    look.headScale = 0.1f;
    const Color strong[kQuarterCount] = {Color(0, 200, 0), Color(200, 100, 0), Color(200, 0, 200),
                                         Color(0, 100, 200)};
    const Color light[kQuarterCount] = {Color(64, 255, 64), Color(255, 180, 64), Color(255, 64, 255),
                                        Color(64, 180, 255)};
    const Color base[kQuarterCount] = {Color(220, 0, 200, 0), Color(220, 200, 128, 0),
                                       Color(220, 200, 0, 200), Color(220, 0, 128, 200)};
    const Color arrow[kQuarterCount] = {Color(0, 128, 0), Color(168, 84, 0), Color(168, 0, 168),
                                        Color(0, 100, 200)};
    for (int k = 0; k < kQuarterCount; ++k) {
        look.strong[k] = strong[k];
        look.light[k] = light[k];
        look.base[k] = base[k];
        look.arrow[k] = arrow[k];
    }
    return look;
}

// Each letter one line in from its edge of the disc square.
void drawLetters(Graphics* g, const RectF& square) {
    const Font font(FontFamily::GenericSansSerif(), kLetterSize, FontStyleRegular, UnitMillimeter);
    // The line holding a single space takes the outermost place, pushing the letter inwards. The
    // letter colours repeat the arrow table above and have to be changed along with it.
    DrawAlignedText(g, QStringLiteral("A\n "), font, square, StringAlignmentNear, StringAlignmentFar,
                    Color(0, 100, 200));
    DrawAlignedText(g, QStringLiteral(" \nB"), font, square, StringAlignmentNear, StringAlignmentNear,
                    Color(0, 128, 0));
    DrawAlignedText(g, QStringLiteral(" \nC"), font, square, StringAlignmentFar, StringAlignmentNear,
                    Color(168, 84, 0));
    DrawAlignedText(g, QStringLiteral("D\n "), font, square, StringAlignmentFar, StringAlignmentFar,
                    Color(168, 0, 168));
}

} // namespace

void CKVRChartABCD::DrawReport(Graphics* g, float x, float y, float width, float height, double a, double b,
                               double c, double d, const QString& labelA, const QString& labelB,
                               const QString& labelC, const QString& labelD, bool inlineLabel) {
    if (!g)
        return;
    RectF square, rows;
    // Fills square and rows, which have no useful content before this call.
    LayoutLabelRow(x, y, width, height, kRows, kRowHeight, &square, &rows, true);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawQuadrantDisc(g, square.X + square.Width / 2, square.Y + square.Height / 2, square.Width / 2,
                     reportLook(), {b, c, d, a});
    drawLetters(g, square);

    const QString* labels[kRows] = {&labelA, &labelB, &labelC, &labelD};
    const double values[kRows] = {a, b, c, d};
    // The rows start 0, 4, 8 and 12 mm below rows.Y and span the full width passed in. A value of
    // 42.6 prints as 43%.
    for (int i = 0; i < kRows; ++i)
        DrawLabelText(g, RectF(rows.X, rows.Y + i * kRowHeight, width, kRowHeight), *labels[i],
                      Sprintf(QStringLiteral("%.0f%%"), values[i]), inlineLabel);
}
