// CTamberView: the main frame's client. It places the left pane and the
// property sheet side by side with a draggable splitter between them,
// paints the margins, the splitter grip and its two-pixel edge, takes files
// dropped on it, keeps the queue of files to import and runs the import
// worker on it, relays the worker's progress to the status bar and starts
// the cloud exchange two seconds after it is first shown.
//
// Threads: every handler runs on the user-interface thread. The import
// worker calls PopImportFile and OnImportWorkerDone and sends the progress
// message; QueueImportFile and StartImportWorker may be called from any
// thread (a start off the user-interface thread is posted to it). The queue,
// the worker and the active flag are kept under one lock.
#pragma once

#include "app/shell/LeftWnd.h"
#include "app/shell/TamberDoc.h"
#include "app/shell/TamberPropertySheet.h"

#include "platform/win/Wnd.h"

#include <QString>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class CMainFrame;

class CTamberView : public CWnd {
public:
    static constexpr UINT kControlId = 59648; // the frame's first pane
    // Sent by the worker: wParam total, lParam position; answers 1 to go on,
    // -1 once the import was cancelled.
    static constexpr UINT kImportProgressMessage = WM_USER + 101;
    // Sent by the status bar's Cancel and by the frame's close.
    static constexpr UINT kCancelImportMessage = WM_USER + 102;
    // Posted by the worker around the unpacking of an archive, so the busy
    // progress timer lives on the user-interface thread.
    static constexpr UINT kStartBusyMessage = WM_APP + 101;
    static constexpr UINT kStopBusyMessage = WM_APP + 102;
    // A worker start asked for on another thread.
    static constexpr UINT kStartImportMessage = WM_APP + 103;

    static constexpr UINT_PTR kImportPollTimer = 1;
    static constexpr UINT_PTR kBusyTimer = 3;
    static constexpr UINT_PTR kCloudTimer = 6;
    static constexpr UINT kPollMs = 100;
    static constexpr UINT kCloudDelayMs = 2000;

    CTamberView();
    ~CTamberView() override;

    // Creates the view in the frame, then its sheet and left pane; accepts
    // dropped files and starts the cloud timer.
    BOOL CreateView(CWnd* frame);

    // --- the import queue ---
    // Appends a path. Any thread.
    void QueueImportFile(const QString& path);
    // Starts the worker when paths wait and none runs. Any thread.
    void StartImportWorker();
    // The oldest queued path, shown on the status bar; FALSE when none is
    // left. Called by the worker.
    BOOL PopImportFile(QString& path);
    // The worker's last call.
    void OnImportWorkerDone();
    // The worker's thread procedure: takes every queued path, reports
    // progress and ends with OnImportWorkerDone. Always 1.
    static unsigned ImportWorkerProc(CTamberView* view);
    // Asks for the busy progress around an unpack (posted; any thread).
    void StartBusyProgress();
    void StopBusyProgress();

    // The import progress on the status bar.
    void ForwardProgress(int range, int pos);

    virtual bool IsImportWorkerRunning() const;
    // TRUE from the worker's start until a cancel or its end.
    bool IsImportActive() const;
    size_t QueuedImportCount() const;

    CTamberDoc* GetDocument() const { return m_pDocument.get(); }
    CLeftWnd* LeftPane() const { return m_pLeftPane.get(); }
    CTamberPropertySheet* Sheet() const { return m_pSheet.get(); }
    const CRect& SplitterRect() const { return m_splitterRect; }
    int BusyStep() const { return m_busyStep; }

protected:
    // A view with its own sheet and left pane (tests hand in fakes).
    CTamberView(std::unique_ptr<CTamberPropertySheet> sheet, std::unique_ptr<CLeftWnd> leftPane);

    // What the worker thread runs; ImportWorkerProc unless replaced.
    virtual void RunImportWorker();
    // The status bar's progress and current file; -1, -1 removes the bar.
    virtual void ShowProgress(int range, int pos);
    virtual void ShowImportFile(const QString& path);
    // The cloud start of timer 6 with the stored key.
    virtual void StartCloud(const QString& key);
    // Cancels, lets a running worker end and joins it; a derived view whose
    // worker uses its own members calls it from its destructor.
    void StopWorkerForDestruction();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Drops the queued imports and asks the worker to stop.
    virtual void OnCancelImport();
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnNcPaint(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnDropFiles(HDROP drop) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    void OnInitialUpdate();
    void Relayout(BOOL repaint);
    LRESULT OnImportProgress(WPARAM total, LPARAM position);
    void OnImportPoll();
    void OnBusyStep();
    void OnCloudStart();
    void ShowPatientListForImport();
    bool OnUserInterfaceThread() const;

    CRect m_splitterRect;
    CPoint m_dragPoint{-1, -1};
    int m_busyStep = 0;
    std::list<QString> m_importQueue;
    std::thread m_importThread;
    bool m_bWorkerRecorded = false; // m_importThread runs and has not reported its end
    BOOL m_bImportActive = FALSE;
    mutable std::recursive_mutex m_importLock;
    std::unique_ptr<CTamberPropertySheet> m_pSheet;
    std::unique_ptr<CLeftWnd> m_pLeftPane;
    std::unique_ptr<CTamberDoc> m_pDocument;
    CMainFrame* m_frame = nullptr;
};
