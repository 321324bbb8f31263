// The view's windows, layout, painting, splitter, timers and messages.
#include "app/shell/TamberView.h"

#include "app/shell/CardMetrics.h"
#include "app/shell/CloudExchange.h"
#include "app/shell/MainFrm.h"
#include "app/shell/ViewLayout.h"
#include "app/shell/ViewPainter.h"

#include "KVRSDK/KVRRegistry.h"

#include "platform/gfx/Graphics.h"
#include "platform/win/Cursors.h"
#include "platform/win/DropFiles.h"
#include "platform/win/PaintDC.h"

#include <QFileInfo>

namespace {
constexpr int kEdgeWidth = 2;
} // namespace

CTamberView::CTamberView()
    : CTamberView(std::make_unique<CTamberPropertySheet>(QStringLiteral("TamberPropertySheet"), 0),
                  std::make_unique<CLeftWnd>()) {}

// The document gets its new, empty state here, before any window exists; the sheet and the pane
// get their windows only in CreateView.
CTamberView::CTamberView(std::unique_ptr<CTamberPropertySheet> sheet, std::unique_ptr<CLeftWnd> leftPane)
    : m_pSheet(std::move(sheet)), m_pLeftPane(std::move(leftPane)),
      m_pDocument(std::make_unique<CTamberDoc>()) {
    m_pDocument->OnNewDocument();
}

// The window goes first, because StopWorkerForDestruction counts on the worker's messages being
// answered at once when no window is left. The worker must then be joined before the members go:
// destroying a std::thread that is still joinable ends the program.
CTamberView::~CTamberView() {
    if (GetSafeHwnd())
        DestroyWindow();
    StopWorkerForDestruction();
}

BOOL CTamberView::CreateView(CWnd* frame) {
    // A frame of another class leaves m_frame null; ShowProgress and ShowImportFile then do
    // nothing.
    m_frame = dynamic_cast<CMainFrame*>(frame);
    // The edge is the view's own two-pixel frame; the client lies inside it.
    SetOwnFrame(kEdgeWidth, 0);
    if (!Create(QString(), QString(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), frame,
                kControlId))
        return FALSE;
    OnInitialUpdate();
    return TRUE;
}

void CTamberView::OnInitialUpdate() {
    if (m_pSheet)
        m_pSheet->CreateInView(this);
    if (m_pLeftPane)
        m_pLeftPane->CreatePane(this);
    DragAcceptFiles(TRUE);
    // A size message handled during Create found no child windows to move, so the layout is run
    // again now that the sheet and the pane exist.
    Relayout(FALSE);
    SetTimer(kCloudTimer, kCloudDelayMs);
}

// Only the child windows end here; their objects stay with the view's unique_ptrs. With the poll
// timer stopped, a worker still running is no longer joined by OnImportPoll but by
// StopWorkerForDestruction.
void CTamberView::OnDestroy() {
    CWnd::OnDestroy();
    KillTimer(kImportPollTimer);
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        m_pSheet->DestroyWindow();
    if (m_pLeftPane && m_pLeftPane->GetSafeHwnd())
        m_pLeftPane->DestroyWindow();
}

// --- layout and painting ---

void CTamberView::Relayout(BOOL repaint) {
    CRect client;
    GetClientRect(&client);
    // OnPaint uses the same two globals, so the painted margins and grip match the child windows
    // only if a change of the pane width is followed by both a Relayout and a repaint.
    const ViewLayout layout =
        ComputeViewLayout(client.Width(), client.Height(), g_fCardMargin, g_fLeftPaneWidth);
    // Kept for the hit tests of the mouse and cursor handlers, which compute no layout themselves.
    m_splitterRect = layout.splitter;
    if (m_pLeftPane && m_pLeftPane->GetSafeHwnd())
        m_pLeftPane->MoveWindow(layout.leftPane, repaint);
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        m_pSheet->MoveWindow(layout.sheet, repaint);
}

void CTamberView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Relayout(FALSE);
}

BOOL CTamberView::OnEraseBkgnd(CDC*) {
    // All painting happens in OnPaint.
    Invalidate(FALSE);
    // TRUE reports the background as erased, so no default erasing takes place before OnPaint.
    return TRUE;
}

void CTamberView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Gdiplus::Graphics g(dc.m_hDC);
    PaintViewClient(g, client.Height(), g_fCardMargin, g_fLeftPaneWidth);
}

void CTamberView::OnNcPaint(CDC* dc) {
    CRect window;
    GetWindowRect(&window);
    // The edge lies outside the client, so right and bottom are passed as measured from the
    // client's origin, not from the window's corner.
    ScreenToClient(&window);
    Gdiplus::Graphics g(dc->m_hDC);
    PaintViewEdge(g, window.right, window.bottom);
}

// --- splitter ---

void CTamberView::OnLButtonDown(UINT flags, CPoint point) {
    if (m_splitterRect.PtInRect(point)) {
        // The capture keeps mouse moves coming when the pointer leaves the narrow splitter or the
        // view. A drag point of (-1, -1) means that no drag is under way.
        SetCapture();
        m_dragPoint = point;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CTamberView::OnMouseMove(UINT flags, CPoint point) {
    // Purely vertical moves are skipped. After a limit has released the capture, further moves
    // fail the first test, so the pane stays put until the splitter is pressed again.
    if (GetCapture() == this && m_dragPoint.x >= 0 && m_dragPoint.y >= 0 && point.x != m_dragPoint.x) {
        CRect client;
        GetClientRect(&client);
        // Each move adds only the distance since the last one, as m_dragPoint follows the pointer:
        // from x 302 to 310, a pane 300 wide becomes 308.
        g_fLeftPaneWidth += static_cast<float>(point.x - m_dragPoint.x);
        const int widest = MaxLeftPaneWidth(client.Width());
        const int narrowest = MinLeftPaneWidth(client.Width());
        // Reaching either limit ends the drag.
        if (g_fLeftPaneWidth > static_cast<float>(widest)) {
            g_fLeftPaneWidth = static_cast<float>(widest);
            ReleaseCapture();
        } else if (g_fLeftPaneWidth < static_cast<float>(narrowest)) {
            g_fLeftPaneWidth = static_cast<float>(narrowest);
            ReleaseCapture();
        }
        m_dragPoint = point;
        Relayout(TRUE);
        InvalidateRect(&m_splitterRect, FALSE);
    }
    CWnd::OnMouseMove(flags, point);
}

void CTamberView::OnLButtonUp(UINT flags, CPoint point) {
    // Tests the drag point rather than the capture, so a drag that ended early at a limit is reset
    // as well.
    if (m_dragPoint.x >= 0 && m_dragPoint.y >= 0) {
        ReleaseCapture();
        m_dragPoint = CPoint(-1, -1);
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL CTamberView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (m_splitterRect.PtInRect(cursor)) {
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        // TRUE ends the handling here; passing the message on would let the default handler
        // replace the sizing cursor.
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

// --- dropped files ---

void CTamberView::OnDropFiles(HDROP drop) {
    // Nothing is imported while the recording page records.
    if (!(m_pSheet && m_pSheet->IsRecording())) {
        const UINT count = DragQueryFile(drop, kDragQueryCount, nullptr);
        for (UINT i = 0; i < count; ++i) {
            QString name;
            DragQueryFile(drop, i, &name);
            // A name whose status cannot be read is queued: the worker decides.
            if (!QFileInfo(name).isDir())
                QueueImportFile(name);
        }
        // Started once, after all paths are queued. It does nothing if only folders were dropped,
        // and a worker already running takes the new paths from the same queue.
        StartImportWorker();
    }
    CWnd::OnDropFiles(drop);
    // Frees the drop handle whether or not files were taken, so it must stay after the last use of
    // drop.
    DragFinish(drop);
}

// --- messages and timers ---

LRESULT CTamberView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kImportProgressMessage:
        return OnImportProgress(wParam, lParam);
    case kCancelImportMessage:
        OnCancelImport();
        return 1;
    case kStartBusyMessage:
        SetTimer(kBusyTimer, kPollMs);
        return 0;
    case kStopBusyMessage:
        // Stops only the stepping; the last busy position stays on the status bar until other
        // progress replaces or removes it.
        KillTimer(kBusyTimer);
        return 0;
    case kStartImportMessage:
        StartImportWorker();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CTamberView::OnTimer(UINT_PTR id) {
    // Makes each timer fire once; OnImportPoll and OnBusyStep set theirs again when they need
    // another round. Killing after the switch would stop the timer they had just set.
    KillTimer(id);
    switch (id) {
    case kImportPollTimer:
        OnImportPoll();
        break;
    case kBusyTimer:
        OnBusyStep();
        break;
    case kCloudTimer:
        OnCloudStart();
        break;
    default:
        break;
    }
    CWnd::OnTimer(id);
}

void CTamberView::OnBusyStep() {
    ShowProgress(10, m_busyStep);
    EnableWindow(TRUE);
    // The step runs from 0 to 15 and then returns to 0, so at 100 ms a step one round takes about
    // 1.6 seconds.
    m_busyStep = m_busyStep >= 15 ? 0 : m_busyStep + 1;
    SetTimer(kBusyTimer, kPollMs);
}

void CTamberView::OnCloudStart() {
    // The key is read when the timer fires, not when the view is created.
    StartCloud(RegReadString(QStringLiteral("CloudKey"), QString::fromLatin1(kProductSection)));
}

void CTamberView::StartCloud(const QString& key) {
    StartCloudExchange(key);
}

void CTamberView::ForwardProgress(int range, int pos) {
    ShowProgress(range, pos);
}

void CTamberView::ShowProgress(int range, int pos) {
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->StatusBar().SetProgress(pos, range);
}

// PopImportFile calls this on the worker thread. That works because SetStatusText posts itself to
// the user-interface thread; SetProgress, by contrast, must be called there.
void CTamberView::ShowImportFile(const QString& path) {
    if (m_frame)
        m_frame->StatusBar().SetStatusText(path);
}
