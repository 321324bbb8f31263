// CWnd: a window in MFC's terms over a QWidget. It has a handle (HWND), a
// control id and a window name; it turns Qt's events into the Windows
// messages and handlers (OnPaint, OnLButtonDown, OnTimer, ...) with the
// arguments Windows gives, answers SendMessage from any thread on its own
// thread, queues PostMessage in order, keeps timers by id and reports to its
// parent with WM_NOTIFY and WM_COMMAND.
//
// Client coordinates start at the top-left corner of the client area. A
// window, top-level or child, may keep a non-client area of its own (border
// and caption) that it paints in OnNcPaint; its client area, and the place
// of its children, then start inside.
//
// Threads: every window lives on the application's thread, where it is
// created and destroyed. Other threads may send and post messages, set and
// kill timers and invalidate; MoveWindow, ShowWindow, EnableWindow and
// UpdateLayeredWindow called from another thread run on the window's thread
// while the caller waits, as the messages they send do on Windows.
#pragma once

#include "platform/win/MessageFunctions.h"
#include "platform/win/MessageTarget.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class CDC;
class CPaintDC;
struct HDROP__;
using HDROP = HDROP__*;

class CWnd : public QWidget, public platform::MessageTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // --- creation and destruction ---
    // The class name is accepted and ignored (every window uses the default
    // window class). Sends WM_CREATE (a -1 answer fails the creation) and
    // then WM_SIZE with the initial size. FALSE when the window exists.
    virtual BOOL Create(const QString& className, const QString& windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, const QString& className, const QString& windowName, DWORD style,
                          const RECT& rect, CWnd* parent, UINT id);
    // Sends WM_DESTROY to this window and then to its children (parent
    // first, as Windows does), stops the timers and releases the handle.
    // The C++ object stays and may create a window again.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND m_hWnd = nullptr;
    // The handle, readable from any thread while the window's thread creates
    // or destroys the window.
    HWND ThreadSafeHandle() const { return m_threadHandle.load(); }
    static CWnd* FromHandle(HWND hwnd);
    // The window a widget belongs to: the widget itself or its nearest
    // ancestor that is a CWnd.
    static CWnd* FromWidget(QWidget* widget);

    // --- hierarchy and identity ---
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    void SetDlgCtrlID(int id) { m_id = static_cast<UINT>(id); }
    CWnd* GetDlgItem(int id) const;
    // The style bits; WS_VISIBLE and WS_DISABLED follow the window's state.
    DWORD GetStyle() const;
    // Changes the style bits; WS_VISIBLE and WS_DISABLED take effect.
    BOOL ModifyStyle(DWORD remove, DWORD add);
    DWORD GetExStyle() const { return m_exStyle; }
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_windowText; }

    // --- geometry (client coordinates of the parent for child windows,
    // screen coordinates for top-level windows) ---
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const; // screen coordinates
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // Shows or hides the window's scroll bar strips (SB_VERT at the right
    // edge, SB_HORZ at the bottom, SB_BOTH): WS_VSCROLL and WS_HSCROLL
    // follow, the client area leaves room for the strips that are shown and
    // WM_SIZE reports the change. A control places its own scroll bar
    // widget in the strip (ScrollBarRect).
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    // Where a scroll bar strip lies, in client coordinates (it starts right
    // of or below the client area); empty while the strip is hidden.
    CRect ScrollBarRect(UINT bar) const;
    // Raises a top-level window above the others and activates it.
    BOOL SetForegroundWindow();

    // --- showing, enabling, focus, capture ---
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    // Sends WM_ENABLE when the state changes; answers whether the window was
    // disabled before, as Windows does.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    void DragAcceptFiles(BOOL accept = TRUE);
    // Asks for one WM_MOUSELEAVE when the mouse next leaves (TrackMouseEvent).
    void SetTrackMouseLeave(bool track);
    void BeginWaitCursor();
    void EndWaitCursor();

    // --- painting ---
    // Marks the client area (or a part) for painting; the paint follows
    // from the event loop. Any thread may call these.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void ValidateRect(const RECT* rect);
    // Paints the pending region now.
    void UpdateWindow();
    // Holds back painting of the window and its children (during a layout)
    // until unlocked; what was invalidated meanwhile is painted then.
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    // The pending update rectangle (client coordinates); FALSE when empty.
    BOOL GetUpdateRect(RECT* rect, BOOL erase = FALSE) const;

    // --- messages ---
    // Runs WindowProc on the window's thread and returns its answer; from
    // another thread it blocks until the window's thread has answered (0
    // when the window is destroyed before it could answer).
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message; messages posted to one window arrive in order.
    // Any thread. FALSE when the window does not exist.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends WM_NOTIFY with the standard header (this window, its id, code)
    // to the parent; answers the parent's result, 0 without parent.
    LRESULT NotifyParent(UINT code);
    // The same with a larger notification that starts with the header; its
    // sender fields are filled in here.
    LRESULT NotifyParent(NMHDR* header);
    // Sends WM_COMMAND with this window's id and the code to the parent.
    LRESULT CommandToParent(WORD code);

    // --- timers ---
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // --- non-client area and special top-level windows ---
    // A window whose frame this program draws: the system's frame is removed
    // (top-level windows) and the window keeps a border of `border` pixels on
    // every side and a caption band of `caption` pixels inside the top
    // border. A child window keeps its edge the same way.
    void SetOwnFrame(int border, int caption);
    int NonClientBorder() const { return m_ncBorder; }
    int NonClientCaption() const { return m_ncCaption; }
    // Shows a premultiplied ARGB picture as the whole window with per-pixel
    // alpha, faded by a constant alpha 0..255 (a layered window). The window
    // takes the picture's size.
    BOOL UpdateLayeredWindow(const QImage& picture, BYTE constantAlpha);
    BYTE LayeredAlpha() const { return m_layeredAlpha; }

    // A Qt widget that fills the client area (with the scroll bar strips:
    // the widget draws its own bars) and follows its size: the way a
    // control class wraps a Qt widget. The window owns it. Keys and mouse
    // messages for the widget, and mouse messages for the widgets inside it
    // (also those it creates later), reach this window's handlers first
    // (and PreTranslateMessage of it and its parents); the widget gets the
    // event only when the handler lets the message reach the default
    // handling. A key-down whose handler keeps it still brings its WM_CHAR,
    // and a printable character let through reaches the widget alone.
    void SetHostedWidget(QWidget* widget);
    QWidget* HostedWidget() const { return m_hosted; }

    // --- the message procedure ---
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QObject* MessageObject() override { return this; }
    HWND MessageHandle() const override { return ThreadSafeHandle(); }
    // Called for input messages before they are dispatched; TRUE swallows
    // the message.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The default handling of a message (what DefWindowProc does here).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();

protected:
    // --- handlers, with the arguments Windows gives ---
    virtual int OnCreate(LPCREATESTRUCT createStruct);
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // `point` is in screen coordinates; the default passes the wheel on to
    // the parent.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnMouseLeave();
    virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnEnable(BOOL enable);
    // The default asks the parent first and otherwise sets the arrow (or
    // the sizing cursor over a frame edge).
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnDropFiles(HDROP drop);
    // The default destroys the window.
    virtual void OnClose();
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnCaptureChanged(CWnd* wnd);
    // WM_NOTIFY and WM_COMMAND from this window, reflected to it before its
    // parent's handlers run; TRUE keeps the parent from seeing them.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_NOTIFY from a child: the default answers FALSE (not handled).
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: LOWORD(wParam) the id, HIWORD(wParam) the code.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Non-client area (windows with their own frame). Points in screen
    // coordinates. OnNcPaint paints in window coordinates.
    virtual void OnNcPaint(CDC* dc);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual void OnNcMouseMove(UINT hitTest, CPoint point);
    virtual void OnNcLButtonDown(UINT hitTest, CPoint point);
    virtual void OnNcLButtonUp(UINT hitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT hitTest, CPoint point);

    // --- Qt events, turned into messages ---
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class CPaintDC;
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatchInput(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatchNonClient(UINT message, WPARAM wParam, LPARAM lParam);
    bool reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    bool isHostedPart(QObject* object) const;
    void watchHostedPart(QWidget* part);
    bool offerToHost(UINT message, WPARAM wParam, LPARAM lParam);
    bool offerDispatched(UINT message, WPARAM wParam, LPARAM lParam);
    void passOn(QWidget* part, QEvent* event);
    bool filterHostedKey(QKeyEvent* event);
    bool filterHostedPartMouse(QWidget* part, QEvent* event);
    bool offerHostedMouse(QWidget* part, QEvent* event);
    LRESULT runOnWindowThread(const std::function<LRESULT()>& call);
    void applyCreateStyles(DWORD style, DWORD exStyle, CWnd* parent);
    void sendSizeIfChanged();
    void destroyTree();
    void detachChildWindows();
    void routeMouse(QMouseEvent* event, UINT clientMessage);
    LRESULT OnNcHitTestDefault(CPoint screenPoint) const;
    void deliverMouse(UINT message, UINT flags, QPoint windowPos, QPoint globalPos);
    void updateCursorFor(LRESULT hitTest);
    void paintLayered(QPainter& painter);
    void paintScrollStrips(QPainter& painter, const QRegion& region);
    void layoutHosted();
    QPoint clientOrigin() const;
    QRect clientRectInWidget() const;
    QRect insideFrame() const;
    QPoint childOffsetInParent() const;

    std::atomic<HWND> m_threadHandle{nullptr};
    UINT m_id = 0;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    QString m_windowText;
    QSize m_lastClientSize{-1, -1};
    QRegion m_pendingUpdate;
    bool m_pendingErase = false;
    QPainter* m_activePainter = nullptr;
    QPainter* m_ncPainter = nullptr;
    QRect m_activeUpdateRect;
    const CurrentMessage* m_current = nullptr;
    bool m_trackLeave = false;
    int m_ncBorder = 0;
    int m_ncCaption = 0;
    bool m_ownFrame = false;
    QImage m_layeredPicture;
    BYTE m_layeredAlpha = 255;
    bool m_layered = false;
    QPointer<QWidget> m_hosted;
    struct HostedOffer {
        UINT message;
        bool passed;
    };
    HostedOffer* m_offer = nullptr;
    bool m_passingOn = false; // a hosted widget's input is being passed on to it
    int m_waitCursorDepth = 0;
};

// The application's main window, as MFC keeps it in the application object.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

BOOL ReleaseCapture();
CWnd* GetCapture();
BOOL GetCursorPos(POINT* point);
HWND GetDesktopWindow();

// Mouse-leave tracking for one WM_MOUSELEAVE after the mouse leaves.
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
