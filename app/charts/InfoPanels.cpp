/*
 * Draws a column of picture-and-text cells that explain a chart. The panel routine sets the
 * drawing quality, divides the plot into equal cells and hands each to the cell routine, which
 * paints the frame, then the picture, then the text in the width the picture leaves. Cells are
 * independent of each other, so one can also be drawn alone.
 */
#include "app/charts/InfoPanels.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"

#include <memory>

using namespace Gdiplus;

namespace {

constexpr int kMargin = 10; // around and between the panels, in pixels
constexpr int kInset = 5;   // inside a panel

// The zero size doubles as the result for no picture: the text then starts two insets from the
// cell's left edge.
struct PictureBox {
    int width = 0;
    int height = 0;
    int top = kInset;
};

// The picture's size in a panel: the panel's height less the insets, but
// no wider than 0.4 of the panel (and then centred vertically).
PictureBox fitPicture(const Bitmap& picture, float panelWidth, float panelHeight) {
    const float imageW = static_cast<float>(picture.GetWidth());
    const float imageH = static_cast<float>(picture.GetHeight());
    if (imageW <= 0 || imageH <= 0)
        return {};
    // For a 200 x 100 picture in a 300 x 100 panel, the height gives 90 and the width 180. That
    // exceeds the limit of 116, so the picture becomes 116 x 58 with its top at 21.
    float ih = panelHeight - 2 * kInset;
    float iw = imageW * ih / imageH;
    float top = kInset;
    const float widest = (panelWidth - 2 * kInset) * 0.4f;
    if (iw > widest) {
        iw = widest;
        ih = imageH * iw / imageW;
        top = (panelHeight - ih) / 2;
    }
    return {static_cast<int>(iw), static_cast<int>(ih), static_cast<int>(top)};
}

} // namespace

void DrawInfoCell(Graphics* g, const RectF& cell, UINT pictureId, const QString& text,
                  const InfoPanelsLook& look) {
    if (!g)
        return;
    if (look.framed) {
        Pen outline(Color(200, 255, 128, 0), 2.0f);
        SolidBrush fill(Color(254, 250, 237));
        DrawRoundRect(g, cell.X, cell.Y, cell.Width, cell.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &outline,
                      &fill);
    }
    // The pointer owns the loaded bitmap and frees it when the cell is done.
    const std::unique_ptr<Bitmap> picture(LoadPngResource(pictureId));
    PictureBox box;
    if (picture) {
        box = fitPicture(*picture, cell.Width, cell.Height);
        g->DrawImage(picture.get(), static_cast<INT>(cell.X + kInset), static_cast<INT>(cell.Y + box.top),
                     box.width, box.height);
    }
    Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(12.0 * look.scale), FontStyleRegular,
              UnitPixel);
    SolidBrush textBrush(look.textColour);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    // Three insets are taken from the width: left of the picture, between picture and text, and
    // right of the text. In a cell 300 wide with a picture of 116, the text starts at 126 and is
    // 169 wide.
    const RectF textBox(cell.X + kInset + box.width + kInset, cell.Y + kInset,
                        cell.Width - 3 * kInset - box.width, cell.Height - 2 * kInset);
    g->DrawString(text, -1, &font, textBox, &format, &textBrush);
}

void DrawInfoPanels(Graphics* g, const CRect& plot, const UINT (&pictureIds)[kInfoPanelCount],
                    const QString (&texts)[kInfoPanelCount], const InfoPanelsLook& look) {
    if (!g)
        return;
    // These modes are set here and not in DrawInfoCell, so a caller drawing a single cell gets
    // whatever modes its graphics already has.
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    // Two outer margins and the three gaps between four panels come off first: a plot 450 high
    // gives panels of 100. The 3 has to follow kInfoPanelCount if that changes.
    const float ph = (plot.Height() - 2.0f * kMargin - 3.0f * kMargin) / kInfoPanelCount;
    const float pw = plot.Width() - 2.0f * kMargin - kMargin;
    const float x0 = static_cast<float>(plot.left + kMargin);
    const float y0 = static_cast<float>(plot.top + kMargin);
    for (int i = 0; i < kInfoPanelCount; ++i)
        DrawInfoCell(g, RectF(x0, y0 + i * (ph + kMargin), pw, ph), pictureIds[i], texts[i], look);
}
