/*
 * Paints a row of six stars and turns mouse input into a rating. Drawing and hit testing both take
 * their cells from strip, so a click lands on the star that is seen there. Mouse moves and a
 * repeating check of the cursor feed trackHover, which sets the previewed star. A click stores the
 * rating at once and reports it to the parent from a short timer. Painting goes to an off-screen
 * picture first, which starts with the parent's canvas as background.
 */
#include "KVRSDK/ChartControls/Selector.h"

#include "KVRSDK/Charts/KVRChart.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Pen.h"
#include "platform/win/PaintDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

using namespace Gdiplus;

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT_PTR kNotifyTimer = 2;

// The ten points of a star in unit coordinates, the first one at the top
// (y pointing down); the inner points lie at 0.6.
std::array<PointF, 10> starOutline() {
    std::array<PointF, 10> points{};
    for (int k = 0; k < 10; ++k) {
        const double a = (270.0 + 36.0 * k) * std::numbers::pi / 180.0;
        const double radius = (k % 2) ? 0.6 : 1.0;
        points[static_cast<size_t>(k)] =
            PointF(static_cast<REAL>(std::cos(a) * radius), static_cast<REAL>(std::sin(a) * radius));
    }
    return points;
}

} // namespace

// A CSelector 700 wide has cells of 100 and a strip from 50 to 650, with half a cell free on each
// side. CSelector2 starts at 0 and fills its whole width.
CSelectorBase::Strip CSelectorBase::strip(float w, float h) const {
    const float cell = w / CellCount();
    return {cell, w - StripStartFromRight() * cell, 0.0f, 6.0f * cell, h};
}

int CSelectorBase::CellAt(float x, float y) const {
    CRect client;
    GetClientRect(&client);
    const Strip s = strip(static_cast<float>(client.Width()), static_cast<float>(client.Height()));
    // The right and bottom edges are outside the strip. The check for an empty cell also prevents
    // a division by zero below.
    if (s.cell <= 0 || x < s.x || x >= s.x + s.width || y < s.y || y >= s.y + s.height)
        return 0;
    // With that strip, x = 260 gives 2.1, cut to 2, so star 3. The clamp catches rounding at the
    // right edge.
    return std::clamp(static_cast<int>((x - s.x) / s.cell) + 1, 1, 6);
}

int CSelectorBase::OnCreate(LPCREATESTRUCT createStruct) {
    m_selection = m_hover = m_style = 0;
    return CWnd::OnCreate(createStruct);
}

void CSelectorBase::SetSelection(int selection) {
    m_selection = std::clamp(selection, 0, 6);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CSelectorBase::SetValue2(int style, BOOL redraw) {
    m_style = style;
    if (redraw && GetSafeHwnd())
        Invalidate(FALSE);
}

void CSelectorBase::drawParentBackground(Graphics* g) const {
    auto* chart = dynamic_cast<CKVRChart*>(GetParent());
    if (!chart)
        return;
    // The window's screen rectangle in chart coordinates selects the piece of canvas that lies
    // behind the stars.
    CRect inParent;
    GetWindowRect(&inParent);
    chart->ScreenToClient(&inParent);
    if (Bitmap* canvas = chart->GetCanvas())
        g->DrawImage(canvas, 0, 0, inParent.left, inParent.top, inParent.Width(), inParent.Height(),
                     UnitPixel);
}

void CSelectorBase::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    Bitmap picture(client.Width(), client.Height(), PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Ok)
        return;
    {
        // The inner block ends this Graphics before the picture is copied to the screen.
        Graphics g(&picture);
        g.SetPageUnit(UnitPixel);
        if (GetParent())
            drawParentBackground(&g);
        DrawStars(&g, static_cast<float>(client.Width()), static_cast<float>(client.Height()));
    }
    Graphics screen(dc.m_hDC);
    screen.DrawImage(&picture, 0, 0);
}

void CSelectorBase::DrawStars(Graphics* g, float w, float h) const {
    static const std::array<PointF, 10> outline = starOutline();
    const Strip s = strip(w, h);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // Leaves 3% of the height free on either side of a star: cells of 100 in a height of 100 give
    // a radius of 47.
    const float r = (s.cell - 2.0f * 0.03f * h) / 2.0f;
    // Scaling comes first and the moves are appended, so they count in pixels and are not
    // multiplied by r. The pen widths are in star units and grow with r.
    g->ScaleTransform(r, r);
    // The origin moves to the centre of the first star box (strip x, (h - c) / 2, c, c).
    g->TranslateTransform(s.x + s.cell / 2.0f, (h - s.cell) / 2.0f + s.cell / 2.0f, MatrixOrderAppend);
    SolidBrush filled(Color(255, 255, 0));
    SolidBrush empty(Color(50, 76, 76, 76));
    Pen thick(Color(0, 255, 255), 0.3f);
    Pen thin(Color(0, 255, 255), 0.005f);
    for (int j = 0; j < 6; ++j) {
        // The fill shows the stored rating and the outline the hover preview, independently of
        // each other.
        g->FillClosedCurve(j < m_selection ? &filled : &empty, outline.data(), 10);
        g->DrawClosedCurve(j < m_hover ? &thick : &thin, outline.data(), 10);
        g->TranslateTransform(s.cell, 0.0f, MatrixOrderAppend);
    }
    // This also clears a transform the caller had set on the graphics.
    g->ResetTransform();
}

void CSelectorBase::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    // A click beside the stars keeps the old rating, but the parent is still notified if there is
    // one.
    if (const int cell = CellAt(static_cast<float>(point.x), static_cast<float>(point.y)); cell > 0)
        m_selection = cell;
    if (m_selection > 0)
        SetTimer(kNotifyTimer, 1);
    Invalidate(FALSE);
    CWnd::OnLButtonDown(flags, point);
}

void CSelectorBase::trackHover(CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        const int cell = CellAt(static_cast<float>(point.x), static_cast<float>(point.y));
        if (cell != m_hover) {
            m_hover = cell;
            Invalidate(FALSE);
        }
        // Mouse moves stop arriving once the pointer has left the window, so the timer looks
        // again; without it the preview would stay. Outside the window it is not set again, which
        // ends the checks.
        SetTimer(kHoverTimer, 100);
    } else if (m_hover != 0) {
        m_hover = 0;
        Invalidate(FALSE);
    }
}

void CSelectorBase::OnMouseMove(UINT flags, CPoint point) {
    trackHover(point);
    CWnd::OnMouseMove(flags, point);
}

void CSelectorBase::OnTimer(UINT_PTR id) {
    // Timers repeat until killed. This must come before trackHover, which may start the hover
    // timer anew.
    KillTimer(id);
    if (id == kHoverTimer) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        trackHover(CPoint(cursor));
    } else if (id == kNotifyTimer) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_SELECTOR_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()),
                                static_cast<LPARAM>(m_selection));
    }
}
