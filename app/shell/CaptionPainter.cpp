/*
 * Composes the frame's non-client picture in layers: borders and caption band, then outlines,
 * icon, title and buttons. PaintCaption works out one box from the layout; the icon and title
 * painters both centre on it, and the width the icon took moves the title to the right. Rectangles
 * and states come from the CCaptionButtons object, so its Layout must have run for the same window
 * width.
 */
#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/DrawShapes.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/LinearGradientBrush.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"

namespace {

using Gdiplus::Color;
using Gdiplus::Graphics;

const Color kBase(kFrameBaseColor);

Color Lighten(BYTE amount) {
    return LightenColor(amount, kBase);
}
Color Darken(BYTE amount) {
    return DarkenColor(amount, kBase);
}

struct ButtonLook {
    Color fillTop, fillBottom, edge, innerTopLeft, innerBottomRight;
};

// Hover swaps the two ends of the normal fill, turning the gradient over. Pressed fills with a
// single shade and puts the dark inner edge at the top left and the white one at the bottom right,
// so the face looks sunken. An unknown state looks normal.
ButtonLook LookOf(int state) {
    const Color white(255, 255, 255);
    switch (state) {
    case CCaptionButtons::kHover:
        return {Lighten(50), Lighten(200), Darken(51), white, Lighten(77)};
    case CCaptionButtons::kPressed:
        return {Lighten(200), Lighten(200), Darken(51), Darken(60), white};
    default:
        return {Lighten(200), Lighten(50), Darken(77), white, Lighten(64)};
    }
}

void PaintBand(Graphics& g, const CaptionLayout& l) {
    const int w = l.width, h = l.height, bx = l.sideBorder, bb = l.bottomBorder;
    // The top border is taken to be as high as the bottom one: a border of 8 and a caption of 22
    // give a band of 30.
    const int band = bb + l.caption;
    Gdiplus::SolidBrush base(kBase);
    g.FillRectangle(&base, 0, 0, bx, h);
    g.FillRectangle(&base, 0, h - bb, w, bb);
    g.FillRectangle(&base, w - bx, 0, bx, h);
    // The gradient ends in the base colour, so the band runs into the side borders without a seam.
    // It is painted after them because it also covers their upper ends.
    Gdiplus::LinearGradientBrush bandBrush(Gdiplus::Rect(0, 0, w, band), Lighten(192), kBase,
                                           Gdiplus::LinearGradientModeVertical);
    g.FillRectangle(&bandBrush, 0, 0, w, band);
    // Translucent white over the upper half of the band, one pixel in from the edges; it fades
    // from alpha 100 to 32.
    Gdiplus::LinearGradientBrush gloss(Gdiplus::Rect(1, 1, w - 2, band / 2), Color(100, 255, 255, 255),
                                       Color(32, 255, 255, 255), Gdiplus::LinearGradientModeVertical);
    g.FillRectangle(&gloss, 1, 1, w - 2, band / 2);
}

void PaintOutlines(Graphics& g, const CaptionLayout& l) {
    const auto w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    Gdiplus::Pen inner(Darken(51), 1);
    DrawRoundRect(&g, 1, 1, w - 3, h - 3, TRUE, TRUE, FALSE, FALSE, 4, &inner, nullptr);
    Gdiplus::Pen outer(Darken(153), 1);
    DrawRoundRect(&g, 0, 0, w - 1, h - 1, TRUE, TRUE, FALSE, FALSE, 6, &outer, nullptr);
    // Drawn last, as it replaces the top edge of the inner outline at y 1; it stops short of both
    // rounded corners.
    Gdiplus::Pen highlight(Lighten(85), 1);
    g.DrawLine(&highlight, 6, 1, l.width - 7, 1);
}

// Draws the icon into the box and answers the width it took.
float PaintIcon(Graphics& g, const CaptionLayout& l, Gdiplus::RectF box, Gdiplus::Bitmap* icon) {
    if (!icon)
        return 0;
    auto width = static_cast<float>(icon->GetWidth());
    auto height = static_cast<float>(icon->GetHeight());
    // A tall icon shrinks in proportion and a small one is never enlarged. In a box 24 high, a 48
    // by 48 icon becomes 24 by 24. The width has to be scaled before the height is overwritten.
    if (height > box.Height) {
        width *= box.Height / height;
        height = box.Height;
    }
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(icon, static_cast<float>(2 * l.sideBorder), box.Y + (box.Height - height) / 2, width, height);
    return width;
}

void PaintTitle(Graphics& g, const CaptionLayout& l, const Gdiplus::RectF& box, float iconWidth,
                const QString& title) {
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::Font font(L"Arial", 0.7f * box.Height, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush brush(Darken(128));
    const Gdiplus::RectF rect(static_cast<float>(2 * l.sideBorder) + iconWidth, box.Y + 1,
                              static_cast<float>(l.width / 2), box.Height);
    g.DrawString(title, -1, &font, rect, &format, &brush);
}

// The edge cuts each corner with a two-pixel diagonal. Right and bottom of the rectangle are
// exclusive, so the last pixels drawn are rt - 1 and b - 1.
void PaintButtonFace(Graphics& g, const CRect& r, const ButtonLook& look) {
    const int lft = r.left, t = r.top, rt = r.right, b = r.bottom;
    Gdiplus::Pen edge(look.edge, 1);
    g.DrawLine(&edge, rt - 1, t + 2, rt - 1, b - 3);
    g.DrawLine(&edge, rt - 3, b - 1, lft + 2, b - 1);
    g.DrawLine(&edge, rt - 3, t, rt - 1, t + 2);
    g.DrawLine(&edge, rt - 1, b - 3, rt - 3, b - 1);
    g.DrawLine(&edge, lft + 2, b - 1, lft, b - 3);
    g.DrawLine(&edge, lft, t + 2, lft, b - 3);
    g.DrawLine(&edge, lft + 2, t, rt - 3, t);
    g.DrawLine(&edge, lft, t + 2, lft + 2, t);
    Gdiplus::Pen topLeft(look.innerTopLeft, 1);
    g.DrawLine(&topLeft, lft + 1, t + 2, lft + 1, b - 3);
    g.DrawLine(&topLeft, lft + 2, t + 1, rt - 3, t + 1);
    Gdiplus::Pen bottomRight(look.innerBottomRight, 1);
    g.DrawLine(&bottomRight, rt - 2, t + 2, rt - 2, b - 3);
    g.DrawLine(&bottomRight, rt - 3, b - 2, lft + 2, b - 2);
    // The 20 by 18 button less two pixels of edge on each side. The size is fixed here and again
    // in PaintGlyph, so a change of the button size in CCaptionButtons must reach both.
    const Gdiplus::Rect inner(lft + 2, t + 2, 16, 14);
    Gdiplus::LinearGradientBrush fill(inner, look.fillTop, look.fillBottom,
                                      Gdiplus::LinearGradientModeVertical);
    g.FillRectangle(&fill, inner);
}

// The point (qx, qy) is the top left of the 16 by 14 inner face, not of the button.
void PaintGlyph(Graphics& g, int button, int qx, int qy) {
    const int qr = qx + 16, qb = qy + 14;
    const Color glyph = Darken(128);
    switch (button) {
    case CCaptionButtons::kSizeAndCentre: {
        Gdiplus::Pen pen(glyph, 2);
        g.DrawEllipse(&pen, qx + 3, qy + 2, 9, 9);
        break;
    }
    case CCaptionButtons::kMinimise: {
        Gdiplus::SolidBrush brush(glyph);
        g.FillRectangle(&brush, qx + 2, qb - 4, 12, 2);
        break;
    }
    case CCaptionButtons::kMaximise: {
        Gdiplus::Pen pen(glyph, 1);
        g.DrawRectangle(&pen, qx + 3, qy + 2, 9, 9);
        Gdiplus::SolidBrush brush(glyph);
        g.FillRectangle(&brush, qx + 3, qy + 2, 9, 2);
        break;
    }
    default: {
        Gdiplus::Pen pen(glyph, 2);
        // The cross spans qx + 3 to qx + 12 and qy + 2 to qy + 11, the same box as the circle and
        // the square.
        g.DrawLine(&pen, qx + 3, qy + 2, qr - 4, qb - 3);
        g.DrawLine(&pen, qx + 3, qb - 3, qr - 4, qy + 2);
        break;
    }
    }
}

void PaintButtons(Graphics& g, const CCaptionButtons& buttons) {
    for (int i = 0; i < CCaptionButtons::kCount; ++i) {
        const CRect& r = buttons.RectOf(i);
        const int state = buttons.StateOf(i);
        PaintButtonFace(g, r, LookOf(state));
        // Only the glyph moves by a pixel when pressed; the face keeps its place.
        const int shift = state == CCaptionButtons::kPressed ? 1 : 0;
        PaintGlyph(g, i, r.left + 2 + shift, r.top + 2 + shift);
    }
}

} // namespace

QImage PaintCaption(const CaptionLayout& layout, const CCaptionButtons& buttons, Gdiplus::Bitmap* icon,
                    const QString& title) {
    Gdiplus::Bitmap surface(layout.width, layout.height, PixelFormat32bppPARGB);
    {
        Graphics g(&surface);
        PaintBand(g, layout);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        PaintOutlines(g, layout);
        // A maximised window has its top border beyond the screen edge, so the box then covers the
        // caption alone. With a border of 8 and a caption of 22 it is 17.6 high at y 10.2;
        // otherwise it is 24 high at y 3.
        const int boxTop = layout.maximised ? layout.bottomBorder : 0;
        const int boxHeight = layout.maximised ? layout.caption : layout.bottomBorder + layout.caption;
        const float height = 0.8f * static_cast<float>(boxHeight);
        // The painters use just the box's Y and Height; x comes from the side border.
        const Gdiplus::RectF box(0, static_cast<float>(boxTop) + (static_cast<float>(boxHeight) - height) / 2,
                                 0, height);
        const float iconWidth = PaintIcon(g, layout, box, icon);
        PaintTitle(g, layout, box, iconWidth, title);
        PaintButtons(g, buttons);
    }
    return surface.qimage();
}
