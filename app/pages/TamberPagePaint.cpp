// The page's background: the white panel, the header band with its title
// and the sunken frame of the chart area, composed off-screen.
#include "app/pages/TamberPage.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/DrawShapes.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/LinearGradientBrush.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"
#include "platform/win/PaintDC.h"

using namespace Gdiplus;

namespace {

// The panel's ground coat, which must come before the frame and title because its white fill would
// cover them. It expects anti-aliasing to be on and leaves it off.
void PaintPanel(Graphics& g, float w, float h) {
    Pen outline(Color(154, 207, 114));
    SolidBrush white(Color(255, 255, 255));
    DrawRoundRect(&g, 0, 0, w - 1, h - 1, FALSE, FALSE, TRUE, TRUE, 4, &outline, &white);
    g.SetSmoothingMode(SmoothingModeNone);
    // Paints over the outline's top edge from x 1 to w - 1, so the panel stays open at the top
    // between its side lines.
    g.FillRectangle(&white, 1.0f, -1.0f, w - 2, 3.0f);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    LinearGradientBrush band(RectF(1, 0, w - 3, 29.5f), Color(254, 254, 254), Color(255, 255, 220),
                             LinearGradientModeVertical);
    g.FillRectangle(&band, 1.0f, 0.0f, w - 3, 29.5f);
    g.SetSmoothingMode(SmoothingModeNone);
    Pen rule(Color(48, 0, 0, 0));
    g.DrawLine(&rule, 1.0f, 30.5f, w - 1, 30.5f);
}

// The frame looks sunken because its left and top lines are dark and its right and bottom lines
// white. For a 400 by 300 client the lines lie at x 9 and 390 and y 59 and 290, with the inner
// rectangle one pixel inside, from (10, 60) to (389, 289).
void PaintChartFrame(Graphics& g, float w, float h) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const Color accent(96, 192, 0);
    Pen shadow(DarkenColor(101, LightenColor(234, accent)));
    Pen light(Color(255, 255, 255));
    Pen inner(DarkenColor(52, LightenColor(241, accent)));
    g.DrawLine(&shadow, 9.0f, h - 10, 9.0f, 59.0f);
    g.DrawLine(&shadow, 9.0f, 59.0f, w - 11, 59.0f);
    g.DrawLine(&light, w - 10, 60.0f, w - 10, h - 10);
    g.DrawLine(&light, 9.0f, h - 10, w - 10, h - 10);
    g.DrawRectangle(&inner, 10.0f, 60.0f, w - 21, h - 71);
}

void PaintTitle(Graphics& g, const QString& title, float w) {
    const Font font(FontFamily::GenericSansSerif(), 18.3f, FontStyleBold, UnitPixel);
    const SolidBrush brush(Color(200, 0, 100, 200));
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    g.DrawString(title.toUpper(), -1, &font, RectF(11.0f, 0.0f, w - 22, 30.5f), &format, &brush);
}

// Integer halves keep the frames on whole pixels: at w 400 the left one runs from x 9 to 197, the
// right one from 200 to 389.
void PaintColumnFrames(Graphics& g, int w) {
    g.SetSmoothingMode(SmoothingModeNone);
    Pen faint(Color(32, 0, 0, 0));
    g.DrawRectangle(&faint, 9, 33, (w - 22) / 2 - 1, 23);
    g.DrawRectangle(&faint, w / 2, 33, (w - 22) / 2, 23);
}

} // namespace

void CTamberPage::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    Bitmap surface(client.Width(), client.Height(), PixelFormat32bppPARGB);
    if (surface.GetLastStatus() != Ok)
        return;
    {
        Graphics g(&surface);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        // ClearType text needs an opaque ground; this green remains visible only outside the
        // panel's rounded corners.
        g.Clear(Color(190, 255, 140));
        const float w = static_cast<float>(client.Width()), h = static_cast<float>(client.Height());
        PaintPanel(g, w, h);
        PaintChartFrame(g, w, h);
        PaintTitle(g, m_strTitle, w);
        PaintColumnFrames(g, client.Width());
    }
    // One copy puts the finished picture on screen, so no half-drawn layer shows.
    Graphics screen(dc.m_hDC);
    screen.DrawImage(&surface, 0, 0);
}

void CTamberPage::DrawChildWindow(CDC* dc, CWnd* child) {
    if (!dc || !dc->painter() || !child)
        return;
    CRect place;
    child->GetWindowRect(&place);
    // The window rectangle is in screen coordinates; the painter needs the place relative to the
    // page.
    ScreenToClient(&place);
    child->render(dc->painter(), QPoint(place.left, place.top));
}
