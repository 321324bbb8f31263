/*
 * Draws a string in one solid colour inside a rectangle, aligned separately along each axis; the
 * graphics pointer must not be null.
 */
#include "app/charts/ChartText.h"

using namespace Gdiplus;

void DrawAlignedText(Graphics* g, const QString& text, const Font& font, const RectF& box,
                     StringAlignment horizontal, StringAlignment vertical, const Color& colour) {
    StringFormat format;
    format.SetAlignment(horizontal);
    format.SetLineAlignment(vertical);
    SolidBrush brush(colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}
