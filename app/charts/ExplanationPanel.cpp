/*
 * Stacks rows of a picture with a text beside it in a block centred in the plot. The row height is
 * fixed first from the panel's height and the number of rows. Each row is then painted as frame,
 * picture and text in that order, because the text's left edge depends on the width the fitted
 * picture took.
 */
#include "app/charts/ExplanationPanel.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"

using namespace Gdiplus;

namespace {

constexpr float kGap = 10.0f;  // around and between the rows
constexpr float kInset = 5.0f; // inside a row

} // namespace

void DrawExplanationPanel(Graphics* g, const CRect& plot, const CRect& panel,
                          const std::vector<ExplanationRow>& rows, bool framed) {
    if (!g || rows.empty())
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // Only the panel's size counts; its own left and top play no part.
    const float left = plot.left + (plot.Width() - panel.Width()) / 2.0f;
    const float top = plot.top + (plot.Height() - panel.Height()) / 2.0f;
    const auto n = static_cast<float>(rows.size());
    // Gaps lie above, between and below the rows: 340 pixels and three rows give (340 - 20 - 20) /
    // 3 = 100, with tops at 10, 120 and 230. Empty input has returned already, so n is at least 1.
    const float rowHeight = (panel.Height() - 2 * kGap - (n - 1) * kGap) / n;
    const float rowWidth = panel.Width() - 2 * kGap;
    Pen outline(Color(200, 255, 128, 0), 2.0f);
    SolidBrush fill(Color(254, 250, 237));
    Font font(FontFamily::GenericSansSerif(), 12.0f, FontStyleRegular, UnitPixel);
    SolidBrush textBrush(Color(0, 100, 200));
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    for (size_t j = 0; j < rows.size(); ++j) {
        const RectF row(left + kGap, top + kGap + (rowHeight + kGap) * j, rowWidth, rowHeight);
        if (framed)
            DrawRoundRect(g, row.X, row.Y, row.Width, row.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &outline,
                          &fill);
        const RectF inner(row.X + kInset, row.Y + kInset, row.Width - 2 * kInset, row.Height - 2 * kInset);
        const RectF picture = DrawImageFitted(g, LoadPngResource(rows[j].pictureId), inner.X, inner.Y,
                                              inner.Width * 0.4f, inner.Height, TRUE, FALSE, TRUE);
        const float textLeft = inner.X + picture.Width + kInset;
        g->DrawString(rows[j].text, -1, &font,
                      RectF(textLeft, inner.Y, inner.GetRight() - textLeft, inner.Height), &format,
                      &textBrush);
    }
}
