// The brain map chart's three pictures: the six explanatory cells, the map
// view (the tinted brain, its colour scale and the value ring) and the
// frame-style-1 view (the two maps cross-faded in an ellipse).
#include "app/charts/ChartText.h"
#include "app/charts/InfoPanels.h"
#include "app/charts/KVRChartBrain.h"

#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Draws what the chart shows on screen. DrawContent holds the chart lock and picks one view: the
// explanatory cells, the plain map view with its colour bar, or the frame-style-1 ellipse. The map
// view uses the tinted picture that Render prepared, while the ellipse blends the two stored map
// bitmaps itself, weighted by the current phase. Both show the value only when a caption is set,
// and both take its colours and number text from the same helpers.
constexpr int kCellMargin = 10;
constexpr float kPictureScale = 0.8f;  // of the brain picture's size, times the UI scale
constexpr float kStyle1Margin = 35.0f; // around the ellipse of frame style 1

// The colour scale's stops: black, red, yellow, green, cyan, blue.
const Color kScaleStops[6] = {Color(0, 0, 0),   Color(255, 0, 0),   Color(255, 255, 0),
                              Color(0, 255, 0), Color(0, 255, 255), Color(0, 0, 255)};

struct RingColours {
    Color first, second, text;
};

// Red below half, green from half on (by the value, not its rounded text).
RingColours ringColours(float value) {
    // A value of 0.496 prints as 50 but still gets the red set.
    if (value < 0.5f)
        return {Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
    return {Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};
}

QString percentText(float value) {
    // The fraction becomes a whole number without a percent sign: 0.72 gives 72.
    return Sprintf(QStringLiteral("%.0f"), static_cast<double>(value) * 100.0);
}

// Five horizontal gradients side by side, then a grey outline.
void drawColourScale(Graphics* g, const RectF& scale) {
    // Six stops make five segments, and neighbours share a stop. On a bar 200 wide each segment is
    // 40, and the third runs from 80 to 120, yellow to green.
    const float segment = scale.Width / 5.0f;
    // Antialiased segment edges would blend with the background and show as lines between the
    // segments; smoothing returns for the outline.
    g->SetSmoothingMode(SmoothingModeNone);
    for (int i = 0; i < 5; ++i) {
        const RectF part(scale.X + i * segment, scale.Y, segment, scale.Height);
        // The brush spans a little more than its segment so no seam shows.
        LinearGradientBrush brush(RectF(part.X - 0.5f, part.Y, part.Width + 1.0f, part.Height),
                                  kScaleStops[i], kScaleStops[i + 1], LinearGradientModeHorizontal);
        g->FillRectangle(&brush, part);
    }
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    Pen outline(Color(128, 128, 128), 1.0f);
    g->DrawRectangle(&outline, scale);
}

// Multiplies the alpha of a picture by `alpha`.
ColorMatrix alphaMatrix(float alpha) {
    ColorMatrix m{};
    // An identity matrix leaves the colours as they are; only entry [3][3], the factor from alpha
    // to alpha, is then changed.
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    m.m[3][3] = alpha;
    return m;
}

} // namespace

void CKVRChartBrain::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // Without a tinted picture, or with m_data set, the map views are skipped. The cells then
        // need an existing mode toggle; without one nothing is drawn.
        if (!m_tinted || m_data != 0) {
            if (hasModeToggle())
                drawInfoView(g, plot);
        } else if (m_frameStyle == 1) {
            DrawContentStyle1(g, plot);
        } else {
            drawMapView(g, plot);
        }
    }
    // The whole plot counts as changed whichever view was drawn, and also when no graphics object
    // was passed.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartBrain::drawInfoView(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    InfoPanelsLook look;
    look.framed = m_frameStyle != 1;
    look.textColour = m_colour;
    // The cells' text is 11 pixels at scale 1 (10 under frame style 1).
    look.scale = GetUIScale() * (m_frameStyle == 1 ? 10.0 : 11.0) / 12.0;
    // Three rows share the height left by two outer margins and two gaps, two columns the width
    // left by two margins and one gap. A plot 430 by 340 gives cells of 200 by 100.
    const float cellH = (plot.Height() - 2.0f * kCellMargin - 2.0f * kCellMargin) / 3.0f;
    const float cellW = (plot.Width() - 2.0f * kCellMargin - kCellMargin) / 2.0f;
    for (int i = 0; i < kInfoCells; ++i) {
        // Cells fill the left column from top to bottom, then the right one: cell 4 is column 1,
        // row 1. The order ties each text to picture kFirstInfoPicture + i.
        const int column = i / 3;
        const int row = i % 3;
        const RectF cell(plot.left + kCellMargin + (cellW + kCellMargin) * column,
                         plot.top + kCellMargin + (cellH + kCellMargin) * row, cellW, cellH);
        DrawInfoCell(g, cell, kFirstInfoPicture + i, m_infoTexts[i], look);
    }
}

void CKVRChartBrain::drawMapView(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float s = static_cast<float>(GetUIScale());
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());

    const float pictureW = kBrainPictureWidth * kPictureScale * s;
    const float pictureH = kBrainPictureHeight * kPictureScale * s;
    // Centred in the plot. The size follows the UI scale and not the plot, so the space around it
    // varies.
    const RectF picture(plot.left + (w - pictureW) / 2, plot.top + (h - pictureH) / 2, pictureW, pictureH);
    g->DrawImage(m_tinted.get(), picture);

    // The 5 pixel bar sits midway between picture and plot bottom: with 45 pixels below the
    // picture it starts 20 under it.
    const float below = plot.bottom - (picture.Y + pictureH);
    const RectF scale(picture.X, picture.Y + pictureH + (below - 5.0f) / 2, pictureW, 5.0f);
    drawColourScale(g, scale);

    const float fontSize = 9.0f * s;
    const Font labelFont(FontFamily::GenericSansSerif(), fontSize, FontStyleRegular, UnitPixel);
    // The bar is too thin for text, so the box grows by one font size above and below: 23 pixels
    // high at UI scale 1.
    const RectF box(scale.X, scale.Y - fontSize, scale.Width, scale.Height + 2 * fontSize);
    const Color black(0, 0, 0);
    // Each label gets a box as wide as the bar, 5 pixels away from it, and is aligned towards it.
    // For a bar from 100 to 300 the low text ends at 95 and the high text starts at 305.
    DrawAlignedText(g, m_labels[1], labelFont, RectF(box.X - box.Width - 5, box.Y, box.Width, box.Height),
                    StringAlignmentFar, StringAlignmentCenter, black);
    DrawAlignedText(g, m_labels[2], labelFont, RectF(box.X + box.Width + 5, box.Y, box.Width, box.Height),
                    StringAlignmentNear, StringAlignmentCenter, black);

    if (!m_caption.isEmpty())
        drawValueRing(g, plot, pictureH);
}

void CKVRChartBrain::drawValueRing(Graphics* g, const CRect& plot, float pictureHeight) {
    const float s = static_cast<float>(GetUIScale());
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const RingColours colours = ringColours(m_value);
    // The value goes in twice, as rounded text and as an unrounded percentage. Position and size
    // follow the plot's height, not the UI scale.
    DrawSignedRing(g, plot.left + 10.0f, plot.top + 0.2f * h, 0.18f * h, colours.first, colours.second,
                   colours.text, percentText(m_value), m_value * 100.0f, 0);
    const Font font(FontFamily::GenericSansSerif(), 14.0f * s, FontStyleRegular, UnitPixel);
    // The box is as high as the space above the centred picture, which is why the picture's height
    // is passed in.
    DrawAlignedText(g, m_caption, font,
                    RectF(plot.left + 10.0f, plot.top + 10.0f, w, (h - pictureHeight) / 2),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
}

void CKVRChartBrain::DrawContentStyle1(Graphics* g, const CRect& plot) {
    // Both bitmaps are needed, as the fade uses the pair; they exist only if the maps were
    // installed under frame style 1.
    if (!m_mapBitmaps[0] || !m_mapBitmaps[1])
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float availableW = plot.Width() - 2 * kStyle1Margin;
    const float availableH = plot.Height() - 2 * kStyle1Margin;
    // Tries the full height first and falls back to the full width, keeping the picture's
    // proportions. For a shape twice as wide as high in 300 by 200, height 200 would need width
    // 400, so it becomes 300 by 150.
    float height = availableH;
    float width = height * kBrainPictureWidth / kBrainPictureHeight;
    if (width > availableW) {
        width = availableW;
        height = width * kBrainPictureHeight / kBrainPictureWidth;
    }
    const RectF ellipse(plot.left + kStyle1Margin + (availableW - width) / 2,
                        plot.top + kStyle1Margin + (availableH - height) / 2, width, height);
    drawStyle1Maps(g, ellipse);

    // The glow's centre line lies half a line inside the edge and the pen is three lines wide. At
    // height 200 a line is 6, so the glow reaches 6 pixels outside the ellipse and 12 inside.
    const float line = height * 0.03f;
    Pen glow(Color(100, 255, 255, 255), 3 * line);
    g->DrawEllipse(&glow, ellipse.X + line / 2, ellipse.Y + line / 2, width - line, height - line);
    Pen rim(Color(32, 0, 0, 0), 1.0f);
    g->DrawEllipse(&rim, ellipse);

    drawStyle1Scale(g, plot, kStyle1Margin);
    if (!m_caption.isEmpty())
        drawStyle1Value(g, plot);
}

void CKVRChartBrain::drawStyle1Maps(Graphics* g, const RectF& ellipse) {
    const float textureScale = (ellipse.Width + 1) / kBrainPictureWidth;
    // The weights add up to 1: at phase 0 the first map is fully transparent and the second at
    // full strength, at phase 1 the reverse. The second is painted over the first.
    const float alphas[2] = {m_phase, 1.0f - m_phase};
    for (int j = 0; j < 2; ++j) {
        ImageAttributes attributes;
        const ColorMatrix matrix = alphaMatrix(alphas[j]);
        attributes.SetColorMatrix(&matrix);
        TextureBrush brush(m_mapBitmaps[j].get(), RectF(0, 0, kBrainPictureWidth, kBrainPictureHeight),
                           &attributes);
        // GDI+ prepends by default, so the texture is scaled first and then moved. With the calls
        // swapped, the offset would be scaled as well.
        brush.TranslateTransform(ellipse.X + 1, ellipse.Y + 1);
        brush.ScaleTransform(textureScale, textureScale);
        g->FillEllipse(&brush, ellipse);
    }
}

void CKVRChartBrain::drawStyle1Scale(Graphics* g, const CRect& plot, float margin) {
    // The bar takes the middle half of the width between the margins. For a plot 470 wide with
    // margin 35, inner is 400, the bar 200, and it starts 135 from the left.
    const float inner = plot.Width() - 2 * margin;
    const float barH = margin * 0.15f;
    const float barW = inner * 0.5f;
    const float side = (inner - barW) / 2;
    const float barLeft = plot.left + margin + side;
    const float barTop = plot.bottom - margin + (margin - barH) / 2;
    // Without a bar font only the percentages are left out; the bar is still drawn.
    if (m_barFont) {
        StringFormat format;
        format.SetLineAlignment(StringAlignmentCenter);
        format.SetFormatFlags(StringFormatFlagsNoWrap);
        format.SetTrimming(StringTrimmingEllipsisPath);
        SolidBrush brush(m_titleColor);
        format.SetAlignment(StringAlignmentFar);
        g->DrawString(QStringLiteral("0%"), -1, m_barFont.get(),
                      RectF(plot.left, plot.bottom - margin, margin + side - 5, margin), &format, &brush);
        format.SetAlignment(StringAlignmentNear);
        g->DrawString(QStringLiteral("100%"), -1, m_barFont.get(),
                      RectF(barLeft + barW + 5, plot.bottom - margin, side + margin, margin), &format,
                      &brush);
    }
    // Round caps add half the pen width at each end, so the line is shortened by that much to keep
    // the bar within barW.
    const PointF from(barLeft + barH / 2, barTop + barH / 2);
    const PointF to(barLeft + barW - barH / 2, barTop + barH / 2);
    Pen shadow(Color(200, 0, 0, 0), barH);
    shadow.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    g->DrawLine(&shadow, from, to);
    LinearGradientBrush gradient(RectF(barLeft, barTop, barW, barH), kScaleStops[0], kScaleStops[5],
                                 LinearGradientModeHorizontal);
    const REAL positions[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    gradient.SetInterpolationColors(kScaleStops, positions, 6);
    // Slightly thinner than the shadow beneath, which leaves a dark rim around the colours.
    Pen bar(&gradient, barH * 0.9f);
    bar.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    g->DrawLine(&bar, from, to);
}

void CKVRChartBrain::drawStyle1Value(Graphics* g, const CRect& plot) {
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const RingColours colours = ringColours(m_value);
    // The second colour is passed before the first here, the opposite of the DrawSignedRing call
    // in drawValueRing.
    DrawValueMarker(g, plot.left + 5.0f, plot.top + 5.0f, 0.2f * h, colours.second, colours.first,
                    colours.text, percentText(m_value), m_value * 100.0f, 0);
    const Font font(QStringLiteral("Arial"), 0.051f * h, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetTrimming(StringTrimmingEllipsisPath);
    SolidBrush brush(m_colour);
    // The text starts to the right of the marker: at a plot height of 400 that is 90 pixels from
    // the left, with a font of 20.4 pixels. It may wrap.
    g->DrawString(m_caption, -1, &font,
                  RectF(plot.left + 0.2f * h + 10, plot.top + 5, w - 0.2f * h - 10, h - 10), &format, &brush);
}
