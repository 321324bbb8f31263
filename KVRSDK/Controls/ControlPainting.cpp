/*
 * Wraps GDI+ calls in small functions that build their pens, brushes and fonts for each call and
 * keep no state between calls. The rectangle returned by the selection frame is meant for a
 * gradient fill, which then lies inside both outlines.
 */
#include "KVRSDK/Controls/ControlPainting.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/LinearGradientBrush.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"

namespace kvrcontrols {

using namespace Gdiplus;

RectF DrawSelectionFrame(Graphics* g, float x, float y, float w, float h) {
    Pen outer(Color(60, 127, 177), 1.0f);
    g->DrawRectangle(&outer, x, y, w, h);
    Pen inner(Color(255, 255, 255), 1.0f);
    g->DrawRectangle(&inner, x + 1, y + 1, w - 2, h - 2);
    return RectF(x + 2, y + 2, w - 4, h - 4);
}

void FillVerticalGradient(Graphics* g, const RectF& rect, const Color& top, const Color& bottom) {
    // A linear gradient brush cannot be built on a rectangle without width or height.
    // FillTwoGradients relies on this too: at a height of 1 its upper half is 0 high and is
    // skipped.
    if (rect.Width <= 0 || rect.Height <= 0)
        return;
    LinearGradientBrush brush(rect, top, bottom, LinearGradientModeVertical);
    g->FillRectangle(&brush, rect);
}

void FillTwoGradients(Graphics* g, const RectF& rect, const Color& top1, const Color& bottom1,
                      const Color& top2, const Color& bottom2) {
    // The lower part takes the odd pixel, so the two meet without a gap: a height of 35 splits
    // into 17 and 18.
    const float half = static_cast<float>(static_cast<int>(rect.Height) / 2);
    FillVerticalGradient(g, RectF(rect.X, rect.Y, rect.Width, half), top1, bottom1);
    FillVerticalGradient(g, RectF(rect.X, rect.Y + half, rect.Width, rect.Height - half), top2, bottom2);
}

void FillSolid(Graphics* g, const RectF& rect, const Color& colour) {
    SolidBrush brush(colour);
    g->FillRectangle(&brush, rect);
}

void DrawText(Graphics* g, const QString& text, const RectF& box, const TextLook& look) {
    if (text.isEmpty())
        return;
    Font font(FontFamily::GenericSansSerif(), look.size, look.style, UnitPixel);
    StringFormat format;
    format.SetFormatFlags(look.flags);
    format.SetAlignment(look.horizontal);
    format.SetLineAlignment(look.vertical);
    format.SetTrimming(look.trimming);
    SolidBrush brush(look.colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

} // namespace kvrcontrols
