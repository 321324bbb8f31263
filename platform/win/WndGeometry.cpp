// CWnd: placing windows and converting between client, window and screen
// coordinates.
#include "platform/win/Wnd.h"

#include "platform/win/SystemMetrics.h"
#include "platform/win/WindowHandles.h"

#include <QGuiApplication>
#include <QScreen>

using platform::detail::onWindowThread;

// --- geometry ---

QPoint CWnd::clientOrigin() const {
    // The offset, in widget coordinates, of the client area's top left corner. The conversions
    // below add or subtract it, because Qt measures from the widget's corner. Without an own frame
    // it is (0, 0).
    return m_ownFrame ? QPoint(m_ncBorder, m_ncBorder + m_ncCaption) : QPoint();
}

// The window less its own frame: the client area and its scroll bar strips.
QRect CWnd::insideFrame() const {
    if (!m_ownFrame)
        return rect();
    const QPoint o = clientOrigin();
    // The origin's y already holds the top border and the caption, so only the bottom border is
    // still to come off the height. With a border of 4 and a caption of 20, a 200 x 100 widget
    // leaves 192 x 72 at (4, 24).
    return QRect(o, QSize(std::max(0, width() - 2 * m_ncBorder), std::max(0, height() - o.y() - m_ncBorder)));
}

// The strips come off the right and bottom edges, so the top left corner stays at clientOrigin().
// A window smaller than its strips gets an empty client area, not a negative one.
QRect CWnd::clientRectInWidget() const {
    QRect client = insideFrame();
    if (m_style & WS_VSCROLL)
        client.setWidth(std::max(0, client.width() - GetSystemMetrics(SM_CXVSCROLL)));
    if (m_style & WS_HSCROLL)
        client.setHeight(std::max(0, client.height() - GetSystemMetrics(SM_CYHSCROLL)));
    return client;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    const DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    const DWORD style = show ? (m_style | bits) : (m_style & ~bits);
    if (style == m_style)
        return;
    // Stored before the size check, which works out the client area from these style bits.
    m_style = style;
    sendSizeIfChanged();
    update();
}

// The strip in client coordinates, lying just outside the client area. If 200 x 100 is inside the
// frame and both bars are 17 thick, the vertical strip is (183, 0)-(200, 83) and the horizontal
// one (0, 83)-(183, 100); the corner belongs to neither. A bar whose style bit is off gives an
// empty rectangle.
CRect CWnd::ScrollBarRect(UINT bar) const {
    const QSize client = clientRectInWidget().size();
    const QSize inside = insideFrame().size();
    if (bar == SB_VERT && (m_style & WS_VSCROLL))
        return CRect(client.width(), 0, inside.width(), client.height());
    if (bar == SB_HORZ && (m_style & WS_HSCROLL))
        return CRect(0, client.height(), client.width(), inside.height());
    return CRect();
}

QPoint CWnd::childOffsetInParent() const {
    // A child is placed relative to its parent's client area, while Qt places it relative to the
    // parent widget. moveEvent subtracts the same offset again for WM_MOVE.
    const CWnd* parent = isWindow() ? nullptr : GetParent();
    return parent ? parent->clientOrigin() : QPoint();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!onWindowThread()) {
        runOnWindowThread([=, this] {
            MoveWindow(x, y, width, height, repaint);
            return LRESULT(0);
        });
        return;
    }
    setGeometry(QRect(QPoint(x, y) + childOffsetInParent(), QSize(std::max(0, width), std::max(0, height))));
    // Qt delays the resize event of a hidden widget, so the size is reported here; the later event
    // finds it unchanged and sends nothing.
    sendSizeIfChanged();
    if (repaint)
        Invalidate(TRUE);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    const CRect r(rect);
    MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
    CRect current;
    GetWindowRect(&current);
    // MoveWindow takes a child's position in the parent's client coordinates, so the screen
    // rectangle is converted first; otherwise SWP_NOMOVE would shift the child.
    if (!isWindow() && GetParent())
        GetParent()->ScreenToClient(&current);
    const int nx = (flags & SWP_NOMOVE) ? current.left : x;
    const int ny = (flags & SWP_NOMOVE) ? current.top : y;
    const int ncx = (flags & SWP_NOSIZE) ? current.Width() : cx;
    const int ncy = (flags & SWP_NOSIZE) ? current.Height() : cy;
    // Moved before it is shown, so that the window appears in its new place.
    MoveWindow(nx, ny, ncx, ncy, (flags & SWP_NOREDRAW) ? FALSE : TRUE);
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetClientRect(RECT* rect) const {
    const QRect client = clientRectInWidget();
    *rect = CRect(0, 0, client.width(), client.height());
}

void CWnd::GetWindowRect(RECT* rect) const {
    const QRect frame = isWindow() ? frameGeometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
    *rect = CRect(frame);
}

void CWnd::ClientToScreen(POINT* point) const {
    *point = CPoint(mapToGlobal(CPoint(*point).toQPoint() + clientOrigin()));
}

void CWnd::ClientToScreen(RECT* rect) const {
    CRect r(*rect);
    // The screen position of client point (0, 0); shifting by it keeps the rectangle's size.
    const CPoint offset(mapToGlobal(clientOrigin()));
    r.OffsetRect(offset);
    *rect = r;
}

void CWnd::ScreenToClient(POINT* point) const {
    *point = CPoint(mapFromGlobal(CPoint(*point).toQPoint()) - clientOrigin());
}

void CWnd::ScreenToClient(RECT* rect) const {
    CRect r(*rect);
    const CPoint offset(mapToGlobal(clientOrigin()));
    r.OffsetRect(-offset.x, -offset.y);
    *rect = r;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    CRect area;
    CWnd* owner = alternateOwner ? alternateOwner : GetParent();
    if (owner && owner->IsWindowVisible()) {
        owner->GetWindowRect(&area);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = CRect(screen->availableGeometry());
    }
    CRect mine;
    GetWindowRect(&mine);
    // Centred in screen coordinates: 200 wide in an area from 100 to 500 gives left 200. A window
    // larger than the area sticks out on both sides.
    CPoint topLeft(area.left + (area.Width() - mine.Width()) / 2,
                   area.top + (area.Height() - mine.Height()) / 2);
    if (!isWindow() && GetParent())
        GetParent()->ScreenToClient(&topLeft);
    MoveWindow(topLeft.x, topLeft.y, mine.Width(), mine.Height(), FALSE);
}

BOOL CWnd::SetForegroundWindow() {
    if (!m_hWnd)
        return FALSE;
    QWidget* top = window();
    top->raise();
    top->activateWindow();
    return TRUE;
}

// Hosted content is laid out on every call, even when no WM_SIZE follows.
void CWnd::sendSizeIfChanged() {
    layoutHosted();
    const QSize client = clientRectInWidget().size();
    // A minimised window has reported its empty size already.
    if (!m_hWnd || client == m_lastClientSize || IsIconic())
        return;
    // Recorded before sending, so that a handler that leads back here does not get the same size
    // again.
    m_lastClientSize = client;
    const UINT type = IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(WM_SIZE, type,
                MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}
