// CWnd: creation and destruction, state, painting requests, messages
// across threads, timers, own frames, layered and hosted windows.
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
#include <optional>

using platform::detail::onWindowThread;

CWnd::CWnd() {
    // A window paints its own pixels; what it leaves unpainted keeps what it
    // held, and a child's paint never repaints the parent beneath it (as
    // with clipped children on Windows).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves arrive without a pressed button. Clicks the window leaves unhandled stay with it
    // and do not travel up to its parent, and it takes no focus until WS_TABSTOP asks for it in
    // applyCreateStyles.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
}

CWnd::~CWnd() {
    // Derived parts are already gone here, so virtual calls reach CWnd's own versions. A class
    // that must handle WM_DESTROY itself needs DestroyWindow called before its destructor ends.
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
    // One object holds at most one live window; it can be created again after DestroyWindow has
    // cleared the handle.
    if (m_hWnd || !onWindowThread())
        return FALSE;
    m_style = style;
    m_exStyle = exStyle;
    m_id = id;
    m_windowText = windowName;
    setWindowTitle(windowName);
    applyCreateStyles(style, exStyle, parent);
    // The position is relative to the parent's client area. An inverted rectangle gives a widget
    // size of zero, while CREATESTRUCT below still carries the raw value: left 50 and right 40
    // send cx -10.
    const CRect r(rect);
    // Placed before the handle exists, so nothing but WM_CREATE comes first.
    setGeometry(QRect(QPoint(r.left, r.top) + childOffsetInParent(),
                      QSize(std::max(0, r.Width()), std::max(0, r.Height()))));
    // Must come before WM_CREATE, as SendMessage answers 0 without calling WindowProc while there
    // is no handle.
    m_hWnd = platform::detail::registerWindow(this);
    m_threadHandle = m_hWnd;

    CREATESTRUCT cs{};
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.hMenu = id;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.style = static_cast<LONG>(style);
    cs.dwExStyle = exStyle;
    // Points into m_windowText, so it is good only during WM_CREATE and only until the text is
    // changed.
    cs.lpszName = reinterpret_cast<const char16_t*>(m_windowText.utf16());
    // A handler refuses the creation by answering -1. The window is then taken down in full,
    // WM_DESTROY included.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // No real client size equals -1 by -1, so the next call sees a change even if the window is 0
    // by 0.
    m_lastClientSize = QSize(-1, -1);
    sendSizeIfChanged();
    // Only top-level windows are asked for a minimum size, and zero in both directions leaves Qt's
    // own minimum alone.
    if (isWindow()) {
        MINMAXINFO info{};
        OnGetMinMaxInfo(&info);
        if (info.ptMinTrackSize.x > 0 || info.ptMinTrackSize.y > 0)
            setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    }
    // A window destroyed while disabled starts again from its style.
    setEnabled(!(style & WS_DISABLED));
    // Shown last, when the size, the minimum and the enabled state are already in place.
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CWnd::applyCreateStyles(DWORD style, DWORD exStyle, CWnd* parent) {
    // WS_CHILD without a parent gives a top-level window. A real child returns early below, so the
    // extended styles have no effect on it.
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
    // The Qt::Window flag keeps this a window of its own even with a parent. It is still among the
    // parent's children(), so destroyTree on the parent destroys it too.
    setParent(parent, flags);
    // A layered window shows what is behind it, so the promise of opaque painting made in the
    // constructor has to be withdrawn.
    if (exStyle & WS_EX_LAYERED) {
        m_layered = true;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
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
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
    return TRUE;
}

// Takes down this window and everything below it. The order matters: handlers run while handles
// are still valid, then the window leaves the table, and only then is its queue emptied.
void CWnd::destroyTree() {
    // The parent hears of it before its children, so its handler can still reach them through
    // GetDlgItem.
    SendMessage(WM_DESTROY);
    for (QObject* object : children()) {
        auto* child = dynamic_cast<CWnd*>(object);
        if (child && child->m_hWnd)
            child->destroyTree();
    }
    platform::TimerService::killAll(this);
    // Done while the handle is still set; afterwards SendMessage would no longer deliver
    // WM_CAPTURECHANGED to this window.
    if (platform::detail::windowState().capture == this)
        ReleaseCapture();
    // Comes before the queue is dropped. The other way round, another thread could post in between
    // and leave an event behind for a destroyed window.
    platform::detail::unregisterWindow(m_hWnd);
    m_hWnd = nullptr;
    m_threadHandle = nullptr;
    // Messages queued for the window go with it; a thread waiting in
    // SendMessage is answered 0 at once.
    platform::detail::dropQueuedMessages(this);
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

CWnd* CWnd::FromHandle(HWND hwnd) {
    return platform::detail::lookupWindow(hwnd);
}

// Starts with the widget itself and climbs, so a plain Qt widget hosted in a window leads to that
// window.
CWnd* CWnd::FromWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* wnd = dynamic_cast<CWnd*>(w))
            return wnd;
    return nullptr;
}

// --- hierarchy and identity ---

CWnd* CWnd::GetParent() const {
    return dynamic_cast<CWnd*>(parentWidget());
}

CWnd* CWnd::GetTopLevelParent() const {
    CWnd* top = const_cast<CWnd*>(this);
    while (!top->isWindow() && top->GetParent())
        top = top->GetParent();
    return top;
}

// Searches direct children only and returns the first match, so with duplicate ids the earlier
// child in Qt's list wins.
CWnd* CWnd::GetDlgItem(int id) const {
    for (QObject* object : children()) {
        auto* child = dynamic_cast<CWnd*>(object);
        if (child && child->m_hWnd && child->GetDlgCtrlID() == id)
            return child;
    }
    return nullptr;
}

DWORD CWnd::GetStyle() const {
    // These two bits are read from the widget, since Qt calls can change them without touching
    // m_style. isHidden() concerns the window's own state: a shown child of a hidden parent still
    // reports WS_VISIBLE.
    DWORD style = m_style & ~(WS_VISIBLE | WS_DISABLED);
    if (m_hWnd && !isHidden())
        style |= WS_VISIBLE;
    if (!IsWindowEnabled())
        style |= WS_DISABLED;
    return style;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
    // Taken from the live state, so the comparisons below act only on bits that really change.
    // Adding WS_VISIBLE to a window already shown does not call ShowWindow.
    const DWORD before = GetStyle();
    m_style = (before & ~remove) | add;
    if ((before ^ m_style) & WS_DISABLED)
        EnableWindow((m_style & WS_DISABLED) ? FALSE : TRUE);
    if ((before ^ m_style) & WS_VISIBLE)
        ShowWindow((m_style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return before != m_style ? TRUE : FALSE;
}

void CWnd::SetWindowText(const QString& text) {
    m_windowText = text;
    setWindowTitle(text);
}

// --- showing, enabling, focus, capture ---

BOOL CWnd::ShowWindow(int command) {
    // Another thread queues this same call for the window's thread and waits for its answer, which
    // is FALSE if the window has gone.
    if (!onWindowThread())
        return static_cast<BOOL>(runOnWindowThread([=, this] { return LRESULT(ShowWindow(command)); }));
    // The answer is the visibility before the call, not success.
    const BOOL wasVisible = isVisible() ? TRUE : FALSE;
    if (!m_hWnd)
        return wasVisible;
    switch (command) {
    case SW_HIDE:
        hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        // Only top-level windows can be minimized; a child is simply shown. Maximizing and
        // restoring below follow the same rule.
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

BOOL CWnd::IsWindowVisible() const {
    return (m_hWnd && isVisible()) ? TRUE : FALSE;
}
BOOL CWnd::IsIconic() const {
    return isWindow() && (windowState() & Qt::WindowMinimized) ? TRUE : FALSE;
}
BOOL CWnd::IsZoomed() const {
    return isWindow() && (windowState() & Qt::WindowMaximized) ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!onWindowThread())
        return static_cast<BOOL>(runOnWindowThread([=, this] { return LRESULT(EnableWindow(enable)); }));
    const BOOL wasDisabled = IsWindowEnabled() ? FALSE : TRUE;
    // Nothing to do when the state is already right: enabling an enabled window has wasDisabled
    // FALSE, both sides are true, and no WM_ENABLE is sent.
    if (!m_hWnd || (enable != FALSE) == (wasDisabled == FALSE))
        return wasDisabled;
    if (!enable) {
        // A disabled window gets no mouse input, so a capture held by it or by a child inside it
        // would otherwise stay stuck.
        if (CWnd* capture = GetCapture(); capture && (capture == this || isAncestorOf(capture)))
            ReleaseCapture();
    }
    setEnabled(enable != FALSE);
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    // Tests the window's own setting. Qt also disables the children of a disabled parent, but
    // without this attribute, so they still answer TRUE.
    return testAttribute(Qt::WA_ForceDisabled) ? FALSE : TRUE;
}

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (m_hWnd) {
        // Qt gives keyboard focus only within the active window, so that window is activated
        // first.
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
    // Set before the previous holder is told, so its handler sees the new owner. That message
    // carries the new window's handle in lParam, whereas ReleaseCapture sends 0.
    state.capture = this;
    if (isVisible())
        grabMouse();
    if (previous) {
        previous->releaseMouse();
        previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return previous;
}

CWnd* CWnd::GetCapture() {
    return platform::detail::windowState().capture;
}

void CWnd::DragAcceptFiles(BOOL accept) {
    setAcceptDrops(accept != FALSE);
}

void CWnd::BeginWaitCursor() {
    // Qt keeps one stack of override cursors for the whole application. Counting per window stops
    // an unmatched EndWaitCursor from removing a cursor set elsewhere.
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

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    if (!onWindowThread()) {
        // Only the window's own thread may touch it, even to read its size:
        // hand the request over.
        const HWND handle = ThreadSafeHandle();
        // The rectangle is copied because the caller does not wait: its RECT may be gone when the
        // call runs. An empty optional stands for the whole client area.
        const std::optional<CRect> copy = rect ? std::optional<CRect>(CRect(*rect)) : std::nullopt;
        auto* call = new platform::detail::WindowCallEvent(
            handle,
            [this, copy, erase] {
                InvalidateRect(copy ? &*copy : nullptr, erase);
                return LRESULT(0);
            },
            nullptr);
        platform::detail::postToWindow(handle, call);
        return;
    }
    const QRect area = rect ? CRect(*rect).toQRect() : QRect(QPoint(), clientRectInWidget().size());
    if (!m_hWnd || area.isEmpty())
        return;
    // The pending region is kept in client coordinates, while update() wants widget coordinates,
    // hence the shift below. Requests add up, and a later one without erase does not cancel an
    // earlier erase.
    m_pendingUpdate += area;
    if (erase)
        m_pendingErase = true;
    update(area.translated(clientOrigin()));
}

void CWnd::ValidateRect(const RECT* rect) {
    // Removes the area from the pending region only; null clears it completely, after which
    // UpdateWindow has nothing to paint.
    if (rect)
        m_pendingUpdate -= CRect(*rect).toQRect();
    else
        m_pendingUpdate = QRegion();
}

void CWnd::UpdateWindow() {
    // Paints before returning instead of waiting for the event loop, but only when something is
    // pending.
    if (m_hWnd && isVisible() && !m_pendingUpdate.isEmpty())
        repaint(m_pendingUpdate.translated(clientOrigin()));
}

BOOL CWnd::LockWindowUpdate() {
    if (!m_hWnd)
        return FALSE;
    setUpdatesEnabled(false);
    return TRUE;
}

void CWnd::UnlockWindowUpdate() {
    setUpdatesEnabled(true);
}

BOOL CWnd::GetUpdateRect(RECT* rect, BOOL /*erase*/) const {
    // During painting the answer is the area being painted; outside it, the box around all pending
    // requests, which can be larger than their sum.
    const QRect area = m_activePainter ? m_activeUpdateRect : m_pendingUpdate.boundingRect();
    if (rect)
        *rect = area.isEmpty() ? CRect() : CRect(area);
    return area.isEmpty() ? FALSE : TRUE;
}

// --- messages across threads ---

LRESULT CWnd::runOnWindowThread(const std::function<LRESULT()>& call) {
    // Called directly on the window's thread, since waiting there would block the thread that has
    // to produce the reply.
    if (onWindowThread())
        return call();
    const HWND handle = ThreadSafeHandle();
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto* event = new platform::detail::WindowCallEvent(handle, call, reply);
    if (!platform::detail::postToWindow(handle, event))
        return 0;
    return reply->wait();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (onWindowThread())
        return m_hWnd ? WindowProc(message, wParam, lParam) : 0;
    return runOnWindowThread([=, this] { return WindowProc(message, wParam, lParam); });
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes through the queue even on the window's own thread, so the handler runs after the caller
    // has returned to the event loop.
    const HWND handle = ThreadSafeHandle();
    auto* event = new platform::detail::PostedMessageEvent(handle, message, wParam, lParam);
    return platform::detail::postToWindow(handle, event) ? TRUE : FALSE;
}

LRESULT CWnd::NotifyParent(UINT code) {
    // May live on the stack, because the parent handles the message before the call returns. The
    // sender's handle and id are filled in by the other overload.
    NMHDR header{nullptr, 0, code};
    return NotifyParent(&header);
}

LRESULT CWnd::NotifyParent(NMHDR* header) {
    CWnd* parent = GetParent();
    if (!parent || !header)
        return 0;
    header->hwndFrom = m_hWnd;
    header->idFrom = m_id;
    return parent->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(header));
}

LRESULT CWnd::CommandToParent(WORD code) {
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    // The id goes in the low word and the code in the high word: id 5 with code 2 gives
    // 0x00020005. Only the low 16 bits of the id survive.
    return parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_id), code),
                               reinterpret_cast<LPARAM>(m_hWnd));
}

// --- timers ---

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* /*timerProc*/) {
    return platform::TimerService::set(this, id, elapseMs);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return platform::TimerService::kill(this, id);
}

// --- own frame, layered windows, hosted widgets ---

void CWnd::SetOwnFrame(int border, int caption) {
    // Remembered even before the window exists, as applyCreateStyles reads it to leave out the
    // system frame. Negative thicknesses count as zero.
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
    // A window created without WS_EX_LAYERED becomes layered with its first picture and stays so.
    if (!m_layered) {
        m_layered = true;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // Stored with premultiplied alpha, the form QPainter blends fastest, and the window then takes
    // on the picture's size.
    m_layeredPicture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_layeredAlpha = constantAlpha;
    if (size() != m_layeredPicture.size())
        resize(m_layeredPicture.size());
    update();
    return TRUE;
}

void CWnd::paintLayered(QPainter& painter) {
    // Source mode replaces pixels instead of blending, so the old picture is wiped out. Otherwise
    // it would show through the transparent parts of the new one.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Applies to the whole picture on top of its own alpha: 255 leaves it as it is, 128 gives
    // about half.
    painter.setOpacity(m_layeredAlpha / 255.0);
    painter.drawImage(0, 0, m_layeredPicture);
}

void CWnd::SetHostedWidget(QWidget* widget) {
    // The window deletes the widget it replaces, also when null is passed to remove it. Setting
    // the same widget again keeps it.
    if (m_hosted && m_hosted != widget)
        delete m_hosted.data();
    m_hosted = widget;
    if (widget) {
        widget->setParent(this);
        watchHostedPart(widget);
        // Placed before it is shown, so it does not appear at its old position first.
        layoutHosted();
        widget->show();
    }
}

void CWnd::layoutHosted() {
    if (m_hosted)
        m_hosted->setGeometry(insideFrame()); // a hosted widget draws its own scroll bars
}

void CWnd::SetTrackMouseLeave(bool track) {
    m_trackLeave = track;
}
