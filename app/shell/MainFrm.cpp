/*
 * Runs the main window: it holds a view above a status bar and draws its own caption and caption
 * buttons in place of the system's. Mouse messages on the frame are turned into window coordinates
 * and given to m_buttons, which decides whether a button takes them; the frame then carries out
 * the button's action and repaints. The button positions must be laid out for the present width
 * before a press can be judged, so both sizing and painting do it. Closing stores the window's
 * place first and is put off while an import worker is running.
 */
#include "app/shell/MainFrm.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/DebugTrace.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/KVRSplashScreen.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/resources/Resources.h"
#include "platform/win/PaintDC.h"
#include "platform/win/SystemMetrics.h"

#include <QIcon>
#include <QPixmap>

// Set when a close had to wait for the import worker.
BOOL g_bCloseRequested = FALSE;

namespace {
constexpr UINT kIconPicture = 320;
constexpr UINT kProgramIcon = 107;
} // namespace

CMainFrame::CMainFrame(CKVRSplashScreen* splash) : m_splash(splash) {}

CMainFrame::~CMainFrame() {
    // The window is destroyed while the frame's members still exist, so its last messages do not
    // reach a half-destroyed object.
    if (GetSafeHwnd())
        DestroyWindow();
}

std::unique_ptr<CTamberView> CMainFrame::MakeView() {
    return std::make_unique<CTamberView>();
}

BOOL CMainFrame::CreateFrame(const QString& title) {
    SetOwnFrame(kFrameBorder, kCaptionHeight);
    // The window starts at its minimum size in the screen's corner; OnCreate centres it.
    return CreateEx(0, QString(), title, WS_OVERLAPPEDWINDOW, CRect(0, 0, kMinWidth, kMinHeight), nullptr, 0);
}

int CMainFrame::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // Unlike the view, the status bar is required: returning -1 makes the window's creation fail.
    if (!m_statusBar.CreateBar(this)) {
        KVR_DEBUG_TRACE(QStringLiteral("Failed to create status bar\n"));
        return -1;
    }
    // Without a view the frame still opens, empty.
    m_view = MakeView();
    if (m_view && !m_view->CreateView(this))
        m_view.reset();
    if (const QImage icon = platform::resources::LoadPngResource(kProgramIcon); !icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    CenterWindow();
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Also laid out at every non-client paint; here so that a press before
    // the first paint finds the buttons.
    CRect window;
    GetWindowRect(&window);
    m_buttons.Layout(window.Width());
    // In a client area lower than the bar, the top stays at 0 and the bar gets the height that is
    // left. With cy = 10 and a bar of 20, the bar is 10 high and the view 0.
    const int barTop = std::max(0, cy - CTamberStatusBar::kHeight);
    if (m_statusBar.GetSafeHwnd())
        m_statusBar.MoveWindow(0, barTop, cx, cy - barTop);
    if (m_view && m_view->GetSafeHwnd())
        m_view->MoveWindow(0, 0, cx, barTop);
}

BOOL CMainFrame::OnEraseBkgnd(CDC*) {
    // Reports the background as erased, so no fill flashes up before the view and the status bar
    // paint over it.
    return TRUE;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
    CWnd::OnGetMinMaxInfo(info);
}

void CMainFrame::OnNcPaint(CDC* dc) {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The client rectangle must be in screen coordinates before it is compared with the window's:
    // a window at 100 and a client area at 108 give a side border of 8.
    ClientToScreen(&client);
    CaptionLayout layout;
    layout.width = window.Width();
    layout.height = window.Height();
    layout.sideBorder = client.left - window.left;
    layout.bottomBorder = window.bottom - client.bottom;
    layout.caption = GetSystemMetrics(SM_CYCAPTION);
    layout.maximised = IsZoomed() != FALSE;
    m_buttons.Layout(layout.width);
    if (!m_iconLoaded) {
        // Loaded once and kept: the picture never changes.
        m_icon.reset(LoadPngResource(kIconPicture));
        // Set even when loading gave no picture, so a failed load is not repeated at every paint.
        m_iconLoaded = true;
    }
    const QImage frame =
        PaintCaption(layout, m_buttons, m_icon.get(), g_languageTable.GetString(AFX_IDS_APP_TITLE));
    dc->painter()->drawImage(0, 0, frame);
}

LRESULT CMainFrame::OnNcHitTest(CPoint point) {
    const LRESULT hit = CWnd::OnNcHitTest(point);
    // The system's own buttons never act: the drawn ones do.
    if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON)
        return HTCAPTION;
    return hit;
}

// Non-client mouse messages carry screen coordinates, while the buttons are laid out from the
// window's corner. With the window at (500, 200), the point (510, 208) becomes (10, 8).
CPoint CMainFrame::ToWindow(CPoint screenPoint) const {
    CRect window;
    GetWindowRect(&window);
    return CPoint(screenPoint.x - window.left, screenPoint.y - window.top);
}

void CMainFrame::RepaintNonClient() {
    // The value 1 asks for the whole frame, and sending instead of posting paints it before the
    // call returns.
    SendMessage(WM_NCPAINT, 1, 0);
}

void CMainFrame::OnNcMouseMove(UINT hitTest, CPoint point) {
    CWnd::OnNcMouseMove(hitTest, point);
    m_buttons.Move(ToWindow(point));
    RepaintNonClient();
}

void CMainFrame::OnNcLButtonDown(UINT hitTest, CPoint point) {
    // OnNcHitTest reports the system buttons' places as caption, so passing on a press that a
    // drawn button has taken would start dragging the window.
    const bool taken = m_buttons.Press(ToWindow(point));
    RepaintNonClient();
    if (!taken)
        CWnd::OnNcLButtonDown(hitTest, point);
}

void CMainFrame::OnNcLButtonUp(UINT hitTest, CPoint point) {
    // Stays -1 unless the release completes a button's click, so letting go elsewhere runs
    // nothing.
    int acting = -1;
    const bool taken = m_buttons.Release(ToWindow(point), &acting);
    // The action runs before the repaint, so that the caption is drawn for the new state, for
    // instance maximised.
    if (acting >= 0)
        RunButton(acting);
    RepaintNonClient();
    if (!taken)
        CWnd::OnNcLButtonUp(hitTest, point);
}

void CMainFrame::RunButton(int button) {
    switch (button) {
    case CCaptionButtons::kSizeAndCentre:
        SizeAndCentre();
        break;
    case CCaptionButtons::kMinimise:
        ShowWindow(SW_SHOWMINIMIZED);
        break;
    case CCaptionButtons::kMaximise:
        ShowWindow(IsZoomed() ? SW_RESTORE : SW_SHOWMAXIMIZED);
        break;
    default:
        // Posted, not sent: the frame must still exist for the repaint that follows in
        // OnNcLButtonUp.
        PostMessage(WM_CLOSE);
        break;
    }
}

void CMainFrame::SizeAndCentre() {
    // A maximised or minimised window is restored first, so that the new size applies to its
    // normal state.
    if (IsZoomed() || IsIconic())
        ShowWindow(SW_RESTORE);
    // SWP_NOMOVE makes the two zeros count for nothing. Centring comes after, because it depends
    // on the new size.
    SetWindowPos(nullptr, 0, 0, kMinWidth, kMinHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    CenterWindow();
}

void CMainFrame::StoreWindowRect() {
    CRect rect;
    GetWindowRect(&rect);
    const QString section = QString::fromLatin1(kProductSection);
    // Left and top can be negative on a screen left of or above the main one. The cast stores -8
    // as 4294967288, so a reader has to turn the value back into a signed number.
    RegWriteDword(QStringLiteral("MainWindowX"), static_cast<DWORD>(rect.left), section);
    RegWriteDword(QStringLiteral("MainWindowY"), static_cast<DWORD>(rect.top), section);
    RegWriteDword(QStringLiteral("MainWindowCX"), static_cast<DWORD>(rect.Width()), section);
    RegWriteDword(QStringLiteral("MainWindowCY"), static_cast<DWORD>(rect.Height()), section);
}

void CMainFrame::OnClose() {
    // Done before the worker is checked, while the window still exists. A close that was put off
    // stores the place again when it is repeated.
    StoreWindowRect();
    // While the import worker runs the frame waits: the view drops the
    // queued files, stops the worker and closes the frame again when it has
    // ended.
    if (m_view && m_view->IsImportWorkerRunning()) {
        // The flag is set before the message, which is handled before SendMessage returns, so the
        // view already finds it set while cancelling.
        g_bCloseRequested = TRUE;
        m_view->SendMessage(CTamberView::kCancelImportMessage);
        return;
    }
    CWnd::OnClose();
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (id == kNoticeTimer) {
        // The timer is stopped at its first tick, so the splash screen is closed once.
        KillTimer(kNoticeTimer);
        if (m_splash)
            m_splash->Close();
    }
    CWnd::OnTimer(id);
}
