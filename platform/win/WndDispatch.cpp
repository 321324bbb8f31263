// CWnd: the message procedure. WindowProc hands each message to its handler
// with the arguments Windows gives; DefWindowProc does what the system does
// with a message nobody handled.
#include "platform/win/Wnd.h"

#include "platform/win/Cursors.h"
#include "platform/win/DropFiles.h"
#include "platform/win/PaintDC.h"
#include "platform/win/WndState.h"

#include <QWindow>

namespace {

// The macros sign-extend each half, so points left of or above the origin survive: a low word of
// 0xFFFB becomes x = -5, where LOWORD would give 65531.
CPoint pointFromLParam(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

CWnd* windowFromWParam(WPARAM wParam) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

// Gives an empty set for any hit that is not a sizing edge; DefWindowProc relies on that to start
// no resize for hits such as HTBORDER.
Qt::Edges edgesOfHitTest(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

SystemCursor cursorOfHitTest(UINT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

} // namespace

namespace platform::detail {
WindowState& windowState() {
    static WindowState state;
    return state;
}
} // namespace platform::detail

// The message lives on this call's stack and m_current points to it only while the handler runs. A
// handler may send this window another message; putting the outer pointer back afterwards lets its
// own later Default() still act on the right message. The object must still exist when dispatch
// returns, because m_current is written then.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CurrentMessage current{message, wParam, lParam};
    const CurrentMessage* outer = m_current;
    m_current = &current;
    const LRESULT result = dispatch(message, wParam, lParam);
    m_current = outer;
    return result;
}

LRESULT CWnd::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        return OnEraseBkgnd(&dc);
    }
    // With m_ncPainter set, the frame is painted at once. Without it, a window with its own frame
    // only schedules a repaint of the widget area outside the client rectangle, so the client area
    // is not repainted for it.
    case WM_NCPAINT:
        if (m_ncPainter) {
            CDC dc(m_ncPainter);
            OnNcPaint(&dc);
        } else if (m_ownFrame) {
            update(QRegion(rect()) - QRegion(clientRectInWidget()));
        }
        return 0;
    // Sizes are read as unsigned halves, whereas WM_MOVE below needs the signed reading because a
    // position can be negative.
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_MOVE:
        OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(windowFromWParam(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(windowFromWParam(wParam));
        return 0;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(windowFromWParam(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                           HIWORD(static_cast<std::uintptr_t>(lParam)));
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    // The sending child gets the first chance, then OnNotify. Whichever handles the message
    // supplies the answer through result; if neither does, the default handling answers.
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (reflectToChild(message, wParam, lParam, &result))
            return result;
        return OnNotify(wParam, lParam, &result) ? result : DefWindowProc(message, wParam, lParam);
    }
    case WM_COMMAND: {
        LRESULT result = 0;
        if (reflectToChild(message, wParam, lParam, &result))
            return result;
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    }
    default:
        break;
    }
    // The ranges are tested after the switch, so a message with its own case never gets here. A
    // message inside the input range that has no handler ends in DefWindowProc by way of
    // dispatchInput.
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK)
        return dispatchNonClient(message, wParam, lParam);
    if (message == WM_NCHITTEST)
        return OnNcHitTest(pointFromLParam(lParam));
    if ((message >= WM_KEYDOWN && message <= WM_CHAR) ||
        (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL))
        return dispatchInput(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

// lParam is decoded both as a point and as repeat count plus key flags, and each case uses the
// reading that fits its message. Apart from the wheel, the handlers return nothing and the answer
// is 0, so whether a hosted widget may have the input is recorded in m_offer by DefWindowProc, not
// in the result.
LRESULT CWnd::dispatchInput(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT flags = static_cast<UINT>(wParam);
    const CPoint point = pointFromLParam(lParam);
    const UINT repeat = LOWORD(static_cast<std::uintptr_t>(lParam));
    const UINT keyFlags = HIWORD(static_cast<std::uintptr_t>(lParam));
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(flags, repeat, keyFlags);
        break;
    case WM_KEYUP:
        OnKeyUp(flags, repeat, keyFlags);
        break;
    case WM_CHAR:
        OnChar(flags, repeat, keyFlags);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, point);
        break;
    // The high word is the signed wheel movement: 0xFF88 must become -120, not 65416, hence the
    // cast to short.
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
    default:
        return DefWindowProc(message, wParam, lParam);
    }
    return 0;
}

LRESULT CWnd::dispatchNonClient(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT hit = static_cast<UINT>(wParam);
    const CPoint point = pointFromLParam(lParam);
    switch (message) {
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(hit, point);
        break;
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDown(hit, point);
        break;
    case WM_NCLBUTTONUP:
        OnNcLButtonUp(hit, point);
        break;
    // Only the double-click is left here, since dispatch passes on just the range from
    // WM_NCMOUSEMOVE to WM_NCLBUTTONDBLCLK.
    default:
        OnNcLButtonDblClk(hit, point);
        break;
    }
    return 0;
}

// Finds the sender in the notification header for WM_NOTIFY and in lParam for WM_COMMAND. Only a
// direct child of this window is asked; a command without a sender window, or one from a deeper
// descendant, goes straight to this window's handlers. False means those handlers still have to
// run.
bool CWnd::reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND from = nullptr;
    if (message == WM_NOTIFY && lParam)
        from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    else if (message == WM_COMMAND)
        from = reinterpret_cast<HWND>(lParam);
    CWnd* child = CWnd::FromHandle(from);
    if (!child || child == this || child->GetParent() != this)
        return false;
    return child->OnChildNotify(message, wParam, lParam, result) != FALSE;
}

// Repeats the message with the arguments it arrived with, so values a handler changed in its
// parameters have no effect here. Outside a message it does nothing and answers 0.
LRESULT CWnd::Default() {
    return m_current ? DefWindowProc(m_current->message, m_current->wParam, m_current->lParam) : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the offered message counts as passed; a different message sent by the handler meanwhile
    // gets its normal default. The early return also keeps an offered wheel from climbing to the
    // parent.
    if (m_offer && m_offer->message == message) {
        // The default handling of a hosted widget's input is the widget's own.
        m_offer->passed = true;
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_ERASEBKGND:
        return 0; // no class background: nothing is erased
    // The parent's own default does the same, so the wheel climbs until a handler keeps it or no
    // parent is left. The point is in screen coordinates and needs no conversion on the way.
    case WM_MOUSEWHEEL:
        // A wheel nobody takes goes to the parent.
        return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    // Each parent asks its own parent first, so the outermost window decides first, and a nonzero
    // answer stops the windows below from setting a cursor. When all decline, the innermost window
    // sets its cursor last and that one stays.
    case WM_SETCURSOR: {
        if (GetParent() && GetParent()->SendMessage(message, wParam, lParam))
            return TRUE;
        const UINT hit = LOWORD(static_cast<std::uintptr_t>(lParam));
        ::SetCursor(LoadCursor(nullptr, cursorOfHitTest(hit)));
        return FALSE;
    }
    // Calls the non-virtual default rather than OnNcHitTest, so an override of that handler can
    // call DefWindowProc without recursing.
    case WM_NCHITTEST:
        return OnNcHitTestDefault(pointFromLParam(lParam));
    // The drag is handed to the window system through the top-level window's native handle, which
    // is null until Qt has created it. A maximized window can still be moved by its caption but
    // not resized.
    case WM_NCLBUTTONDOWN: {
        QWindow* handle = window()->windowHandle();
        if (!handle)
            return 0;
        if (wParam == HTCAPTION)
            handle->startSystemMove();
        else if (const Qt::Edges edges = edgesOfHitTest(static_cast<LRESULT>(wParam)); edges && !IsZoomed())
            handle->startSystemResize(edges);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && isWindow())
            ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
        return 0;
    default:
        return 0;
    }
}

// Works in widget coordinates, frame included. Take a sizable 300 x 200 window with border 4 and
// caption 20: (2, 2) is HTTOPLEFT, (297, 100) is HTRIGHT because 297 >= 296, and (100, 10) is
// HTCAPTION because 10 < 24. If it is maximized or lacks WS_THICKFRAME, (2, 2) becomes HTCAPTION
// and (2, 100) HTBORDER.
LRESULT CWnd::OnNcHitTestDefault(CPoint screenPoint) const {
    const QPoint p = mapFromGlobal(screenPoint.toQPoint());
    if (!rect().contains(p))
        return HTNOWHERE;
    if (!m_ownFrame || insideFrame().contains(p))
        return HTCLIENT;
    const int b = m_ncBorder;
    const bool sizable = (m_style & WS_THICKFRAME) && !IsZoomed();
    if (sizable) {
        const bool left = p.x() < b, right = p.x() >= width() - b;
        const bool top = p.y() < b, bottom = p.y() >= height() - b;
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    return p.y() < b + m_ncCaption ? HTCAPTION : HTBORDER;
}

BOOL CWnd::PreTranslateMessage(MSG* /*msg*/) {
    return FALSE;
}

// --- default handlers ---

int CWnd::OnCreate(LPCREATESTRUCT) {
    return 0;
}
void CWnd::OnDestroy() {}
void CWnd::OnPaint() {
    CPaintDC dc(this);
}
// The answer is 0, meaning the background was not erased; an override that fills it should answer
// nonzero.
BOOL CWnd::OnEraseBkgnd(CDC* dc) {
    return static_cast<BOOL>(
        DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc ? dc->m_hDC : nullptr), 0));
}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}
void CWnd::OnTimer(UINT_PTR) {}
// The input defaults call Default() so that a hosted widget receives the event. An override that
// does not reach Default() or the base handler keeps the input from the widget.
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
// Packs its own arguments instead of calling Default(), so an override can hand on a changed
// delta. Casting through WORD keeps the low 16 bits, from which the receiver restores negative
// values.
BOOL CWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
    return static_cast<BOOL>(
        DefWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                      MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}
void CWnd::OnMouseLeave() {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnEnable(BOOL) {}
// Rebuilt from the arguments, so an override may pass a different hit test to get another cursor.
BOOL CWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    return static_cast<BOOL>(
        DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd ? wnd->m_hWnd : nullptr),
                      MAKELPARAM(static_cast<WORD>(hitTest), static_cast<WORD>(message))));
}
void CWnd::OnDropFiles(HDROP) {}
// Closing is destroying only by default: an override that does not call this keeps the window
// open.
void CWnd::OnClose() {
    DefWindowProc(WM_CLOSE, 0, 0);
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {}
void CWnd::OnCaptureChanged(CWnd*) {}
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}
// FALSE leads to DefWindowProc, which also answers 0, so the sender cannot tell whether the
// command was handled.
BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}
void CWnd::OnNcPaint(CDC*) {}
LRESULT CWnd::OnNcHitTest(CPoint point) {
    return OnNcHitTestDefault(point);
}
void CWnd::OnNcMouseMove(UINT, CPoint) {}
// Starts the system move or resize; an override that skips it disables dragging by the frame. The
// default uses only the hit test, not the point.
void CWnd::OnNcLButtonDown(UINT hitTest, CPoint point) {
    DefWindowProc(WM_NCLBUTTONDOWN, hitTest,
                  MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}
void CWnd::OnNcLButtonUp(UINT, CPoint) {}
void CWnd::OnNcLButtonDblClk(UINT hitTest, CPoint point) {
    DefWindowProc(WM_NCLBUTTONDBLCLK, hitTest,
                  MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}
