// The fractal chart's three pictures: the info tiles, the single picture
// with its marker, and the crossfading frames of frame style 1.
#include "KVRSDK/Charts/KVRChartFractal.h"
#include "KVRSDK/Charts/PictureTile.h"

#include "KVRSDK/RectFitting.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Passed by position: DrawSignedRing takes the ring colour before the fill, DrawValueMarker the
// fill before the ring.
struct MarkerColours {
    Color ring, fill, text;
};

// The value is a fraction, not a percentage: 0.49 gets the red set, 0.5 the green one.
MarkerColours markerColours(float value) {
    if (value < 0.5f)
        return {Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
    return {Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};
}

// Takes the margin off all four sides, so width and height shrink by twice as much: a 320 x 200
// plot less 10 leaves 300 x 180.
RectF deflated(const CRect& plot, float by) {
    return RectF(plot.left + by, plot.top + by, plot.Width() - 2 * by, plot.Height() - 2 * by);
}

} // namespace

// Holds the lock for the whole drawing, so that picture and frames can't be replaced by another
// holder of it halfway through.
void CKVRChartFractal::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g)
        return;
    const auto scale = static_cast<float>(GetUIScale());
    // Frame style 1 draws from m_frames and so doesn't ask for m_picture. There a value of exactly
    // 0 means no index, because SetRecord stores at least 0.01 for a score it has read.
    const bool info =
        (!m_picture && m_frameStyle != 1) || (m_value == 0.0f && m_frameStyle == 1) || m_data != 0;
    if (info)
        drawInfoView(g, plot, scale);
    else if (m_frameStyle == 1)
        DrawAnimated(g, plot);
    else
        drawPictureView(g, plot, scale);
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

// Six tiles in two columns of three, with gaps of 10 pixels: four gaps make the 40 taken from the
// height and three make the 30 taken from the width. A plot of 230 x 340 gives tiles of 100 x 100.
void CKVRChartFractal::drawInfoView(Graphics* g, const CRect& plot, float scale) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float h = (static_cast<float>(plot.Height()) - 40.0f) / 3;
    const float w = (static_cast<float>(plot.Width()) - 30.0f) / 2;
    PictureTileLook look;
    look.framed = m_frameStyle != 1;
    look.textColour = m_colour;
    look.fontSize = (m_frameStyle == 1 ? 10.0f : 11.0f) * scale;
    for (int i = 0; i < 6; ++i) {
        // Fills the left column from top to bottom, then the right one. Tile 4 lies in column 1,
        // row 1 and uses picture 283.
        const RectF tile(plot.left + 10.0f + static_cast<float>(i / 3) * (w + 10.0f),
                         plot.top + 10.0f + static_cast<float>(i % 3) * (h + 10.0f), w, h);
        DrawPictureTile(g, tile, kFirstTilePicture + static_cast<UINT>(i), m_infoTexts[i], look);
    }
}

// Needs m_picture; DrawContent comes here only when there is one.
void CKVRChartFractal::drawPictureView(Graphics* g, const CRect& plot, float scale) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    // The side follows the picture's own width, not the plot: 400 pixels give 188 at scale 1. The
    // square is centred, then moved down by 5 per cent of the plot height.
    const float s = static_cast<float>(m_picture->GetWidth()) * 0.47f * scale;
    const float x = plot.left + (W - s) / 2;
    const float y = plot.top + (H - s) / 2 + 0.05f * H;
    SolidBrush blue(Color(255, 0, 0, 255));
    FillFractalSquare(g, RectF(x, y, s, s), blue);
    g->DrawImage(m_picture.get(), RectF(x, y, s, s));
    // SetRecord leaves the text empty when it has read no index, and then the marker is left out
    // too.
    if (m_valueText.isEmpty())
        return;
    const RectF box = deflated(plot, 10.0f);
    const MarkerColours c = markerColours(m_value);
    DrawSignedRing(g, box.X, box.Y, 0.18f * H, c.ring, c.fill, c.text,
                   Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_value * 100)), m_value * 100, 0);
    const Font font(FontFamily::GenericSansSerif(), 14.0f * scale, FontStyleRegular, UnitPixel);
    SolidBrush text(m_colour);
    StringFormat format;
    // Starts 10 pixels to the right of the marker, which takes 0.18 of the plot height.
    g->DrawString(m_valueText, -1, &font, RectF(box.X + 0.18f * H + 10, box.Y, box.Width, box.Height),
                  &format, &text);
}

void CKVRChartFractal::DrawAnimated(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const auto W = static_cast<float>(plot.Width());
    const auto H = static_cast<float>(plot.Height());
    // The margin is 5 per cent of the shorter side.
    const float m = H > W ? 0.05f * W : 0.05f * H;
    const RectF inner(plot.left + m, plot.top + m, W - 2 * m, H - 2 * m);
    if (!m_frames.empty()) {
        RectF r(inner.X + 0.1f * inner.Width, inner.Y + 0.1f * inner.Height, 0.8f * inner.Width,
                0.8f * inner.Height);
        r.Y += 0.05f * r.Height;
        // An index of -1 gives null, so the first frame is drawn alone until a second one arrives.
        const auto frame = [&](int i) { return i >= 0 ? m_frames[static_cast<size_t>(i)].get() : nullptr; };
        KVR_FRACTAL_FRAME* current = frame(m_current);
        KVR_FRACTAL_FRAME* next = frame(m_next);
        // Two passes, both squares first and then both pictures. Drawn frame by frame, the
        // incoming square would cover the outgoing picture.
        for (const bool square : {true, false})
            for (KVR_FRACTAL_FRAME* f : {current, next}) {
                if (!f || !f->picture)
                    continue;
                RectF fitted;
                FitRectToHeight(r.X, r.Y, r.Width, r.Height, static_cast<float>(f->picture->GetWidth()),
                                static_cast<float>(f->picture->GetHeight()), &fitted);
                // Asks for the picture at its fitted size in whole pixels; adding 0.5 before the
                // cut rounds, so 199.6 becomes 200.
                Bitmap* shown = ShownPicture(*f, static_cast<int>(fitted.Width + 0.5f),
                                             static_cast<int>(fitted.Height + 0.5f));
                DrawFrameImage(g, shown, r, f->index, f->opacity, !square, square);
            }
    }
    if (m_valueText.isEmpty())
        return;
    const RectF box = deflated(plot, 5.0f);
    const MarkerColours c = markerColours(m_value);
    DrawValueMarker(g, box.X, box.Y, 0.2f * H, c.fill, c.ring, c.text,
                    Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_value * 100)), m_value * 100, 0);
    const Font font(QStringLiteral("Arial"), 0.051f * H, FontStyleRegular, UnitPixel);
    SolidBrush text(m_colour);
    StringFormat format;
    format.SetTrimming(StringTrimmingEllipsisPath);
    g->DrawString(m_valueText, -1, &font,
                  RectF(plot.left + 0.2f * H + 10, box.Y, W - 0.2f * H - 10, box.Height), &format, &text);
}

// Without anything to draw it returns the bottom of the given rectangle, otherwise that of the
// fitted one. The square and the picture have separate switches so that DrawAnimated can layer two
// frames.
float CKVRChartFractal::DrawFrameImage(Graphics* g, Image* picture, RectF rect, float index, float opacity,
                                       bool drawPicture, bool drawSquare) {
    if (opacity <= 0.0f || !g || !picture)
        return rect.GetBottom();
    // Green climbs to 200 over the lower half while red stays full; red then falls to 0 over the
    // upper half. Index 25 gives red 255 and green 100, index 75 red 127 and green 200. Both fit a
    // BYTE for an index from 0 to 100.
    const auto green = static_cast<BYTE>(index < 50 ? index / 50 * 200 : 200);
    const auto red = static_cast<BYTE>(index > 50 ? 255 - (index - 50) / 50 * 255 : 255);
    const auto alpha = static_cast<BYTE>(std::min(255.0f, opacity));
    RectF fitted;
    FitRectToHeight(rect.X, rect.Y, rect.Width, rect.Height, static_cast<float>(picture->GetWidth()),
                    static_cast<float>(picture->GetHeight()), &fitted);
    if (drawSquare) {
        SolidBrush brush(Color(alpha, red, green, 0));
        FillFractalSquare(g, fitted, brush);
    }
    if (drawPicture) {
        // The fourth diagonal entry scales the picture's own alpha and leaves its colours alone. A
        // fully opaque frame needs no matrix and takes the plain call.
        if (alpha < 255) {
            ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                                   {0, 1, 0, 0, 0},
                                   {0, 0, 1, 0, 0},
                                   {0, 0, 0, alpha / 255.0f, 0},
                                   {0, 0, 0, 0, 1}}};
            ImageAttributes attributes;
            attributes.SetColorMatrix(&matrix);
            g->DrawImage(picture, fitted, 0, 0, static_cast<REAL>(picture->GetWidth()),
                         static_cast<REAL>(picture->GetHeight()), UnitPixel, &attributes);
        } else {
            g->DrawImage(picture, fitted);
        }
    }
    return fitted.GetBottom();
}
