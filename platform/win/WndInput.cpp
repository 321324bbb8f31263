// CWnd: Qt's events turned into Windows messages. Mouse messages go where
// Windows sends them: to the window holding the capture, else to the window
// under the mouse (Qt would keep sending them to the window pressed first).
#include "platform/win/Wnd.h"

#include "platform/win/DropFiles.h"
#include "platform/win/PaintDC.h"
#include "platform/win/TimerService.h"
#include "platform/win/WndEvents.h"
#include "platform/win/WndState.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

UINT keyFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

UINT virtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

LPARAM packPoint(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

UINT nonClientMessageOf(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE:
        return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP:
        return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK:
        return WM_NCLBUTTONDBLCLK;
    default:
        return 0;
    }
}

// Hands an input message to PreTranslateMessage of the window and its
// parents, as the message loop does; true when one of them took it.
bool preTranslate(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{target->GetSafeHwnd(), message, wParam, lParam, GetTickCount(), {0, 0}};
    POINT cursor{};
    GetCursorPos(&cursor);
    msg.pt = {cursor.x, cursor.y};
    for (CWnd* w = target; w; w = w->GetParent())
        if (w->PreTranslateMessage(&msg))
            return true;
    return false;
}

} // namespace

bool CWnd::event(QEvent* event) {
    if (platform::detail::handleMessageEvent(*this, m_hWnd, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        // Tab reaches the window like any key, as it does outside dialogs.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::WindowStateChange && m_hWnd) {
        if (isWindow() && (windowState() & Qt::WindowMinimized)) {
            // As on Windows, a minimised window reports a size of nothing.
            m_lastClientSize = QSize(0, 0);
            SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        } else {
            sendSizeIfChanged();
        }
    }
    return QWidget::event(event);
}

bool CWnd::isHostedPart(QObject* object) const {
    if (!m_hosted || !object || !object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    if (widget == m_hosted)
        return true;
    if (!m_hosted->isAncestorOf(widget)) // also false for the widget's popups: windows of their own
        return false;
    // A hosted widget's scroll bars are its frame, not its client area, as
    // on Windows: they work on their own.
    for (QWidget* w = widget; w != m_hosted; w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w))
            return false;
    return true;
}

void CWnd::watchHostedPart(QWidget* part) {
    // Windows sends every mouse move over a window to it, so the parts track
    // the mouse too.
    part->installEventFilter(this);
    part->setMouseTracking(true);
    for (QWidget* child : part->findChildren<QWidget*>())
        watchHostedPart(child);
}

bool CWnd::eventFilter(QObject* watched, QEvent* event) {
    if (!isHostedPart(watched))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ChildAdded) {
        // Parts the widget creates later (a popup's list, an editor) are
        // watched as well.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            watchHostedPart(static_cast<QWidget*>(child));
        return false;
    }
    // An event this window passes on itself, or Qt handing it up to a
    // parent part, was offered once already.
    if (!m_hWnd || m_passingOn)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return watched == m_hosted && filterHostedKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (watched == m_hosted)
            return !offerHostedMouse(m_hosted, event);
        return filterHostedPartMouse(static_cast<QWidget*>(watched), event);
    default:
        return false;
    }
}

bool CWnd::offerToHost(UINT message, WPARAM wParam, LPARAM lParam) {
    return !preTranslate(this, message, wParam, lParam) && offerDispatched(message, wParam, lParam);
}

bool CWnd::offerDispatched(UINT message, WPARAM wParam, LPARAM lParam) {
    HostedOffer offer{message, false};
    HostedOffer* outer = m_offer;
    m_offer = &offer;
    WindowProc(message, wParam, lParam);
    m_offer = outer;
    return offer.passed;
}

void CWnd::passOn(QWidget* part, QEvent* event) {
    const bool outer = m_passingOn;
    m_passingOn = true;
    QCoreApplication::sendEvent(part, event);
    m_passingOn = outer;
}

bool CWnd::filterHostedKey(QKeyEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    const UINT vk = virtualKeyOf(event->key());
    const LPARAM keyData =
        MAKELPARAM(1, static_cast<WORD>(press ? (event->isAutoRepeat() ? 0x4000 : 0) : 0xC000));
    if (!press)
        return vk != 0 && !offerToHost(WM_KEYUP, vk, keyData);
    // A key-down taken in PreTranslateMessage is never translated, so it
    // brings no WM_CHAR. One that was dispatched does, whether or not its
    // handler let it reach the widget, as TranslateMessage queues the
    // character before the key-down is dispatched.
    if (vk != 0 && preTranslate(this, WM_KEYDOWN, vk, keyData))
        return true;
    const bool keyPassed = vk == 0 || offerDispatched(WM_KEYDOWN, vk, keyData);
    bool charPassed = true;
    for (QChar ch : event->text())
        charPassed = charPassed && m_hWnd && offerToHost(WM_CHAR, ch.unicode(), keyData);
    if (keyPassed)
        return !charPassed;
    // The widget gets the character without the key that was taken. Only
    // printable text goes this way: Qt widgets act on Return, Escape, Tab
    // and Backspace by their key, which the handler kept from them.
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate();
    });
    if (charPassed && printable && m_hosted) {
        QKeyEvent textOnly(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), text, event->isAutoRepeat(),
                           static_cast<quint16>(event->count()));
        passOn(m_hosted, &textOnly);
    }
    return true;
}

bool CWnd::filterHostedPartMouse(QWidget* part, QEvent* event) {
    if (!offerHostedMouse(part, event))
        return true;
    // Passed on here rather than left to Qt, so that Qt handing the event up
    // to a parent part (or to this window) does not offer it a second time.
    passOn(part, event);
    event->accept();
    return true;
}

bool CWnd::offerHostedMouse(QWidget* part, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const UINT flags = keyFlagsOf(wheel->buttons(), wheel->modifiers());
        const auto delta = static_cast<short>(wheel->angleDelta().y());
        return offerToHost(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                           packPoint(wheel->globalPosition().toPoint()));
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    UINT message = WM_MOUSEMOVE;
    const bool right = mouse->button() == Qt::RightButton;
    if (event->type() != QEvent::MouseMove && !right && mouse->button() != Qt::LeftButton)
        return true; // other buttons have no messages here
    if (event->type() == QEvent::MouseButtonPress)
        message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    else if (event->type() == QEvent::MouseButtonRelease)
        message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    else if (event->type() == QEvent::MouseButtonDblClick)
        message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    const QPoint client = part->mapTo(this, mouse->position().toPoint()) - clientOrigin();
    return offerToHost(message, keyFlagsOf(mouse->buttons(), mouse->modifiers()), packPoint(client));
}

void CWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_layered) {
        paintLayered(painter);
        return;
    }
    if (!m_hWnd)
        return;
    const QRect client = clientRectInWidget();
    if (m_ownFrame && !(event->region() - client).isEmpty()) {
        painter.save();
        m_ncPainter = &painter;
        WindowProc(WM_NCPAINT, 1, 0);
        m_ncPainter = nullptr;
        painter.restore();
    }
    paintScrollStrips(painter, event->region());
    const QRect area = event->rect().intersected(client);
    if (area.isEmpty())
        return;
    painter.setClipRect(area);
    painter.translate(client.topLeft());
    m_activePainter = &painter;
    m_activeUpdateRect = area.translated(-client.topLeft());
    if (m_pendingErase) {
        m_pendingErase = false;
        WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&painter), 0);
    }
    m_pendingUpdate -= m_activeUpdateRect;
    WindowProc(WM_PAINT, 0, 0);
    m_activePainter = nullptr;
    m_activeUpdateRect = QRect();
}

// Scroll bar strips without a scroll bar widget over them still show as
// plain bars rather than stale pixels.
void CWnd::paintScrollStrips(QPainter& painter, const QRegion& region) {
    for (const UINT bar : {SB_VERT, SB_HORZ}) {
        const QRect strip = ScrollBarRect(bar).toQRect().translated(clientOrigin());
        if (!strip.isEmpty() && region.intersects(strip))
            painter.fillRect(strip, palette().button());
    }
}

void CWnd::resizeEvent(QResizeEvent*) {
    sendSizeIfChanged();
}

void CWnd::moveEvent(QMoveEvent*) {
    if (!m_hWnd)
        return;
    const QPoint origin = isWindow() ? pos() + clientOrigin() : pos() - childOffsetInParent();
    SendMessage(WM_MOVE, 0, packPoint(origin));
}

void CWnd::mousePressEvent(QMouseEvent* event) {
    const UINT message = event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        routeMouse(event, message);
    event->accept();
}

void CWnd::mouseReleaseEvent(QMouseEvent* event) {
    const UINT message = event->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        routeMouse(event, message);
    event->accept();
}

void CWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    const UINT message = event->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        routeMouse(event, message);
    event->accept();
}

void CWnd::mouseMoveEvent(QMouseEvent* event) {
    routeMouse(event, WM_MOUSEMOVE);
    event->accept();
}

void CWnd::routeMouse(QMouseEvent* event, UINT clientMessage) {
    if (m_passingOn)
        return; // handed up by a hosted part: offered to the window already
    const QPoint global = event->globalPosition().toPoint();
    const UINT flags = keyFlagsOf(event->buttons(), event->modifiers());
    CWnd* target = this;
    CWnd* capture = GetCapture();
    if (capture) {
        target = capture;
    } else if (clientMessage == WM_LBUTTONUP || clientMessage == WM_RBUTTONUP ||
               (clientMessage == WM_MOUSEMOVE && event->buttons() != Qt::NoButton)) {
        // Qt keeps sending to the window pressed first; Windows sends to the
        // window under the mouse unless one holds the capture.
        target = CWnd::FromWidget(QApplication::widgetAt(global));
        if (!target || !target->isEnabled())
            return; // a disabled window gets no mouse input
    }
    target->deliverMouse(clientMessage, flags, target->mapFromGlobal(global), global);
}

void CWnd::deliverMouse(UINT message, UINT flags, QPoint windowPos, QPoint globalPos) {
    if (!m_hWnd)
        return;
    const bool captured = GetCapture() == this;
    LRESULT hit = HTCLIENT;
    if (m_ownFrame && !captured)
        hit = SendMessage(WM_NCHITTEST, 0, packPoint(globalPos));
    if (!captured && message == WM_MOUSEMOVE)
        updateCursorFor(hit);
    if (hit != HTCLIENT) {
        if (const UINT nc = nonClientMessageOf(message)) {
            if (!preTranslate(this, nc, static_cast<WPARAM>(hit), packPoint(globalPos)))
                WindowProc(nc, static_cast<WPARAM>(hit), packPoint(globalPos));
        }
        return;
    }
    const LPARAM point = packPoint(windowPos - clientOrigin());
    if (!preTranslate(this, message, flags, point))
        WindowProc(message, flags, point);
}

void CWnd::updateCursorFor(LRESULT hit) {
    platform::detail::windowState().cursorWindow = this;
    SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(WM_MOUSEMOVE)));
}

void CWnd::wheelEvent(QWheelEvent* event) {
    const UINT flags = keyFlagsOf(event->buttons(), event->modifiers());
    const int delta = event->angleDelta().y();
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(delta)));
    const LPARAM lParam = packPoint(event->globalPosition().toPoint());
    if (m_hWnd && delta != 0 && !preTranslate(this, WM_MOUSEWHEEL, wParam, lParam))
        WindowProc(WM_MOUSEWHEEL, wParam, lParam);
    event->accept();
}

void CWnd::leaveEvent(QEvent*) {
    if (m_trackLeave && m_hWnd) {
        m_trackLeave = false;
        WindowProc(WM_MOUSELEAVE, 0, 0);
    }
}

void CWnd::keyPressEvent(QKeyEvent* event) {
    if (!m_hWnd)
        return;
    const UINT vk = virtualKeyOf(event->key());
    const LPARAM keyData = MAKELPARAM(1, static_cast<WORD>(event->isAutoRepeat() ? 0x4000 : 0));
    if (vk != 0 && !preTranslate(this, WM_KEYDOWN, vk, keyData))
        WindowProc(WM_KEYDOWN, vk, keyData);
    for (QChar ch : event->text())
        if (m_hWnd && !preTranslate(this, WM_CHAR, ch.unicode(), keyData))
            WindowProc(WM_CHAR, ch.unicode(), keyData);
    event->accept();
}

void CWnd::keyReleaseEvent(QKeyEvent* event) {
    const UINT vk = virtualKeyOf(event->key());
    const LPARAM keyData = MAKELPARAM(1, 0xC000);
    if (m_hWnd && vk != 0 && !preTranslate(this, WM_KEYUP, vk, keyData))
        WindowProc(WM_KEYUP, vk, keyData);
    event->accept();
}

void CWnd::focusInEvent(QFocusEvent*) {
    auto& state = platform::detail::windowState();
    CWnd* previous = state.lastFocus;
    state.lastFocus = this;
    if (m_hWnd)
        WindowProc(WM_SETFOCUS,
                   reinterpret_cast<WPARAM>(previous && previous != this ? previous->m_hWnd : nullptr), 0);
}

void CWnd::focusOutEvent(QFocusEvent*) {
    CWnd* next = GetFocus();
    if (m_hWnd)
        WindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next && next != this ? next->m_hWnd : nullptr), 0);
}

void CWnd::closeEvent(QCloseEvent* event) {
    // The window decides in OnClose; by default it destroys itself.
    event->ignore();
    if (m_hWnd)
        WindowProc(WM_CLOSE, 0, 0);
}

void CWnd::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CWnd::dropEvent(QDropEvent* event) {
    HDROP__ drop;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            drop.files << url.toLocalFile();
    drop.point = CPoint(event->position().toPoint() - clientOrigin());
    if (m_hWnd && !drop.files.isEmpty())
        WindowProc(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
    event->acceptProposedAction();
}
