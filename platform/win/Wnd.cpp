// CWnd: creation and destruction, geometry, state, painting requests,
// messages across threads and timers.
#include "platform/win/Wnd.h"

#include "platform/win/Cursors.h"
#include "platform/win/TimerService.h"
#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"
#include "platform/win/WndState.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using platform::detail::onWindowThread;

CWnd::CWnd() {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
}

CWnd::~CWnd() {
    if (m_hWnd)
        DestroyWindow();
    // Child windows belong to their own C++ owners, never to Qt's parent.
    detachChildWindows();
}

// --- creation and destruction ---

BOOL CWnd::Create(const QString& className, const QString& windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const QString& /*className*/, const QString& windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd || !onWindowThread())
        return FALSE;
    m_style = style;
    m_exStyle = exStyle;
    m_id = id;
    m_windowText = windowName;
    setWindowTitle(windowName);
    applyCreateStyles(style, exStyle, parent);
    const CRect r(rect);
    // Placed before the handle exists, so nothing but WM_CREATE comes first.
    setGeometry(QRect(QPoint(r.left, r.top) + childOffsetInParent(),
                      QSize(std::max(0, r.Width()), std::max(0, r.Height()))));
    m_hWnd = platform::detail::registerWindow(this);

    CREATESTRUCT cs{};
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.hMenu = id;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.style = static_cast<LONG>(style);
    cs.dwExStyle = exStyle;
    cs.lpszName = reinterpret_cast<const char16_t*>(m_windowText.utf16());
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    m_lastClientSize = QSize(-1, -1);
    sendSizeIfChanged();
    if (isWindow()) {
        MINMAXINFO info{};
        OnGetMinMaxInfo(&info);
        if (info.ptMinTrackSize.x > 0 || info.ptMinTrackSize.y > 0)
            setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    }
    if (style & WS_DISABLED)
        setEnabled(false);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CWnd::applyCreateStyles(DWORD style, DWORD exStyle, CWnd* parent) {
    const bool child = (style & WS_CHILD) && parent;
    setFocusPolicy((style & WS_TABSTOP) ? Qt::TabFocus : Qt::NoFocus);
    if (child) {
        setParent(parent, Qt::Widget);
        return;
    }
    Qt::WindowFlags flags = Qt::Window;
    if ((style & WS_POPUP) || m_ownFrame)
        flags |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    if (exStyle & WS_EX_TOOLWINDOW)
        flags |= Qt::Tool | Qt::FramelessWindowHint;
    setParent(parent, flags);
    if (exStyle & WS_EX_LAYERED) {
        m_layered = true;
        setAttribute(Qt::WA_TranslucentBackground);
    }
    if (exStyle & WS_EX_ACCEPTFILES)
        setAcceptDrops(true);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd || !onWindowThread())
        return FALSE;
    const bool wasMain = AfxGetMainWnd() == this;
    destroyTree();
    if (wasMain) {
        AfxSetMainWnd(nullptr);
        // Destroying the main window ends the program's message loop.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return TRUE;
}

void CWnd::destroyTree() {
    SendMessage(WM_DESTROY);
    for (QObject* object : children()) {
        auto* child = dynamic_cast<CWnd*>(object);
        if (child && child->m_hWnd)
            child->destroyTree();
    }
    platform::TimerService::killAll(this);
    if (platform::detail::windowState().capture == this)
        ReleaseCapture();
    platform::detail::unregisterWindow(m_hWnd);
    m_hWnd = nullptr;
    hide();
    detachChildWindows();
}

void CWnd::detachChildWindows() {
    for (QObject* object : children()) {
        if (auto* child = dynamic_cast<CWnd*>(object)) {
            child->hide();
            child->setParent(nullptr);
        }
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) { return platform::detail::lookupWindow(hwnd); }

CWnd* CWnd::FromWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* wnd = dynamic_cast<CWnd*>(w))
            return wnd;
    return nullptr;
}

// --- hierarchy and identity ---

CWnd* CWnd::GetParent() const { return dynamic_cast<CWnd*>(parentWidget()); }

CWnd* CWnd::GetTopLevelParent() const {
    CWnd* top = const_cast<CWnd*>(this);
    while (!top->isWindow() && top->GetParent())
        top = top->GetParent();
    return top;
}

CWnd* CWnd::GetDlgItem(int id) const {
    for (QObject* object : children()) {
        auto* child = dynamic_cast<CWnd*>(object);
        if (child && child->m_hWnd && child->GetDlgCtrlID() == id)
            return child;
    }
    return nullptr;
}

void CWnd::SetWindowText(const QString& text) {
    m_windowText = text;
    setWindowTitle(text);
}

// --- geometry ---

QPoint CWnd::clientOrigin() const { return m_ownFrame ? QPoint(m_ncBorder, m_ncBorder + m_ncCaption) : QPoint(); }

QRect CWnd::clientRectInWidget() const {
    if (!m_ownFrame)
        return rect();
    const QPoint o = clientOrigin();
    return QRect(o, QSize(std::max(0, width() - 2 * m_ncBorder), std::max(0, height() - o.y() - m_ncBorder)));
}

QPoint CWnd::childOffsetInParent() const {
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
    if (!isWindow() && GetParent())
        GetParent()->ScreenToClient(&current);
    const int nx = (flags & SWP_NOMOVE) ? current.left : x;
    const int ny = (flags & SWP_NOMOVE) ? current.top : y;
    const int ncx = (flags & SWP_NOSIZE) ? current.Width() : cx;
    const int ncy = (flags & SWP_NOSIZE) ? current.Height() : cy;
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
    CPoint topLeft(area.left + (area.Width() - mine.Width()) / 2, area.top + (area.Height() - mine.Height()) / 2);
    if (!isWindow() && GetParent())
        GetParent()->ScreenToClient(&topLeft);
    MoveWindow(topLeft.x, topLeft.y, mine.Width(), mine.Height(), FALSE);
}

void CWnd::sendSizeIfChanged() {
    layoutHosted();
    const QSize client = clientRectInWidget().size();
    if (!m_hWnd || client == m_lastClientSize)
        return;
    m_lastClientSize = client;
    UINT type = SIZE_RESTORED;
    if (isWindow() && (windowState() & Qt::WindowMinimized))
        type = SIZE_MINIMIZED;
    else if (isWindow() && (windowState() & Qt::WindowMaximized))
        type = SIZE_MAXIMIZED;
    SendMessage(WM_SIZE, type, MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}

// --- showing, enabling, focus, capture ---

BOOL CWnd::ShowWindow(int command) {
    if (!onWindowThread())
        return static_cast<BOOL>(runOnWindowThread([=, this] { return LRESULT(ShowWindow(command)); }));
    const BOOL wasVisible = isVisible() ? TRUE : FALSE;
    if (!m_hWnd)
        return wasVisible;
    switch (command) {
    case SW_HIDE:
        hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        isWindow() ? showMinimized() : show();
        break;
    case SW_SHOWMAXIMIZED:
        isWindow() ? showMaximized() : show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        isWindow() ? showNormal() : show();
        break;
    default:
        if ((command == SW_SHOWNA || command == SW_SHOWNOACTIVATE) && isWindow())
            setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        break;
    }
    sendSizeIfChanged();
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return (m_hWnd && isVisible()) ? TRUE : FALSE; }
BOOL CWnd::IsIconic() const { return isWindow() && (windowState() & Qt::WindowMinimized) ? TRUE : FALSE; }
BOOL CWnd::IsZoomed() const { return isWindow() && (windowState() & Qt::WindowMaximized) ? TRUE : FALSE; }

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!onWindowThread())
        return static_cast<BOOL>(runOnWindowThread([=, this] { return LRESULT(EnableWindow(enable)); }));
    const BOOL wasDisabled = IsWindowEnabled() ? FALSE : TRUE;
    if (!m_hWnd || (enable != FALSE) == (wasDisabled == FALSE))
        return wasDisabled;
    if (!enable) {
        if (CWnd* capture = GetCapture(); capture && (capture == this || isAncestorOf(capture)))
            ReleaseCapture();
    }
    setEnabled(enable != FALSE);
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return testAttribute(Qt::WA_ForceDisabled) ? FALSE : TRUE; }

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (m_hWnd) {
        if (QWidget* top = window(); top && !top->isActiveWindow())
            top->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? CWnd::FromWidget(focus) : nullptr;
}

CWnd* CWnd::SetCapture() {
    auto& state = platform::detail::windowState();
    CWnd* previous = state.capture;
    if (!m_hWnd || previous == this)
        return previous;
    state.capture = this;
    if (isVisible())
        grabMouse();
    if (previous) {
        previous->releaseMouse();
        previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return previous;
}

CWnd* CWnd::GetCapture() { return platform::detail::windowState().capture; }

void CWnd::DragAcceptFiles(BOOL accept) { setAcceptDrops(accept != FALSE); }

void CWnd::BeginWaitCursor() {
    ++m_waitCursorDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWnd::EndWaitCursor() {
    if (m_waitCursorDepth == 0)
        return;
    --m_waitCursorDepth;
    QApplication::restoreOverrideCursor();
}

// --- painting requests ---

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    const QRect area = rect ? CRect(*rect).toQRect() : QRect(QPoint(), clientRectInWidget().size());
    if (!onWindowThread()) {
        // Only the window's own thread may touch it: hand the request over.
        auto* call = new platform::detail::WindowCallEvent(
            m_hWnd,
            [this, area, erase] {
                const CRect r(area);
                InvalidateRect(&r, erase);
                return LRESULT(0);
            },
            nullptr);
        platform::detail::postToWindow(m_hWnd, call);
        return;
    }
    if (!m_hWnd || area.isEmpty())
        return;
    m_pendingUpdate += area;
    if (erase)
        m_pendingErase = true;
    update(area.translated(clientOrigin()));
}

void CWnd::ValidateRect(const RECT* rect) {
    if (rect)
        m_pendingUpdate -= CRect(*rect).toQRect();
    else
        m_pendingUpdate = QRegion();
}

void CWnd::UpdateWindow() {
    if (m_hWnd && isVisible() && !m_pendingUpdate.isEmpty())
        repaint(m_pendingUpdate.translated(clientOrigin()));
}

BOOL CWnd::GetUpdateRect(RECT* rect, BOOL /*erase*/) const {
    const QRect area = m_activePainter ? m_activeUpdateRect : m_pendingUpdate.boundingRect();
    if (rect)
        *rect = area.isEmpty() ? CRect() : CRect(area);
    return area.isEmpty() ? FALSE : TRUE;
}

// --- messages across threads ---

LRESULT CWnd::runOnWindowThread(const std::function<LRESULT()>& call) {
    if (onWindowThread())
        return call();
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto* event = new platform::detail::WindowCallEvent(m_hWnd, call, reply);
    if (!platform::detail::postToWindow(m_hWnd, event))
        return 0;
    return reply->wait();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (onWindowThread())
        return m_hWnd ? WindowProc(message, wParam, lParam) : 0;
    return runOnWindowThread([=, this] { return WindowProc(message, wParam, lParam); });
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* event = new platform::detail::PostedMessageEvent(m_hWnd, message, wParam, lParam);
    return platform::detail::postToWindow(m_hWnd, event) ? TRUE : FALSE;
}

LRESULT CWnd::NotifyParent(UINT code) {
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    NMHDR header{m_hWnd, m_id, code};
    return parent->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(&header));
}

LRESULT CWnd::CommandToParent(WORD code) {
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    return parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_id), code),
                               reinterpret_cast<LPARAM>(m_hWnd));
}

// --- timers ---

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* /*timerProc*/) {
    return platform::TimerService::set(this, id, elapseMs);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return platform::TimerService::kill(this, id); }

// --- own frame, layered windows, hosted widgets ---

void CWnd::SetOwnFrame(int border, int caption) {
    m_ownFrame = true;
    m_ncBorder = std::max(0, border);
    m_ncCaption = std::max(0, caption);
    if (isWindow())
        setWindowFlag(Qt::FramelessWindowHint, true);
    sendSizeIfChanged();
    update();
}

BOOL CWnd::UpdateLayeredWindow(const QImage& picture, BYTE constantAlpha) {
    if (!onWindowThread())
        return static_cast<BOOL>(
            runOnWindowThread([=, this] { return LRESULT(UpdateLayeredWindow(picture, constantAlpha)); }));
    if (!m_hWnd || picture.isNull())
        return FALSE;
    if (!m_layered) {
        m_layered = true;
        setAttribute(Qt::WA_TranslucentBackground);
    }
    m_layeredPicture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_layeredAlpha = constantAlpha;
    if (size() != m_layeredPicture.size())
        resize(m_layeredPicture.size());
    update();
    return TRUE;
}

void CWnd::paintLayered(QPainter& painter) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_layeredAlpha / 255.0);
    painter.drawImage(0, 0, m_layeredPicture);
}

void CWnd::SetHostedWidget(QWidget* widget) {
    if (m_hosted && m_hosted != widget)
        delete m_hosted.data();
    m_hosted = widget;
    if (widget) {
        widget->setParent(this);
        layoutHosted();
        widget->show();
    }
}

void CWnd::layoutHosted() {
    if (m_hosted)
        m_hosted->setGeometry(clientRectInWidget());
}

void CWnd::SetTrackMouseLeave(bool track) { m_trackLeave = track; }

// --- free functions ---

CWnd* AfxGetMainWnd() { return platform::detail::windowState().mainWindow; }
void AfxSetMainWnd(CWnd* window) { platform::detail::windowState().mainWindow = window; }

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (onWindowThread()) {
        CWnd* window = CWnd::FromHandle(hwnd);
        return window ? window->WindowProc(message, wParam, lParam) : 0;
    }
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto call = [hwnd, message, wParam, lParam] {
        CWnd* window = CWnd::FromHandle(hwnd);
        return window ? window->WindowProc(message, wParam, lParam) : LRESULT(0);
    };
    if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
        return 0;
    return reply->wait();
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* event = new platform::detail::PostedMessageEvent(hwnd, message, wParam, lParam);
    return platform::detail::postToWindow(hwnd, event) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && CWnd::FromHandle(hwnd) ? TRUE : FALSE; }

BOOL ReleaseCapture() {
    auto& state = platform::detail::windowState();
    CWnd* previous = state.capture;
    if (!previous)
        return TRUE;
    state.capture = nullptr;
    previous->releaseMouse();
    previous->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* GetCapture() { return CWnd::GetCapture(); }

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = CPoint(QCursor::pos());
    return TRUE;
}

HWND GetDesktopWindow() { return nullptr; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track)
        return FALSE;
    CWnd* window = CWnd::FromHandle(track->hwndTrack);
    if (!window)
        return FALSE;
    if (track->dwFlags & TME_LEAVE)
        window->SetTrackMouseLeave((track->dwFlags & TME_CANCEL) == 0);
    return TRUE;
}
