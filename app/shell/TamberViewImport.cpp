// The view's import queue and the life of the import worker.
#include "app/shell/MainFrm.h"
#include "app/shell/TamberView.h"

#include <QCoreApplication>
#include <QThread>

using Lock = std::lock_guard<std::recursive_mutex>;

bool CTamberView::OnUserInterfaceThread() const {
    return QThread::currentThread() == thread();
}

void CTamberView::QueueImportFile(const QString& path) {
    Lock lock(m_importLock);
    m_importQueue.push_back(path);
}

void CTamberView::StartImportWorker() {
    // The start switches the left pane and disables windows: work of the
    // user-interface thread.
    if (!OnUserInterfaceThread()) {
        PostMessage(kStartImportMessage);
        return;
    }
    Lock lock(m_importLock);
    if (m_importQueue.empty() || m_bWorkerRecorded || !GetSafeHwnd())
        return;
    // A worker that has reported its end but was not joined yet is past its
    // last step.
    if (m_importThread.joinable())
        m_importThread.join();
    ShowPatientListForImport();
    EnableWindow(FALSE);
    m_bImportActive = TRUE;
    m_bWorkerRecorded = true;
    m_importThread = std::thread([this] { RunImportWorker(); });
    SetTimer(kImportPollTimer, kPollMs);
}

void CTamberView::ShowPatientListForImport() {
    if (!m_pLeftPane || m_pLeftPane->m_bPatientMode)
        return;
    m_pLeftPane->m_bPatientMode = TRUE;
    CRect tabs;
    tabs.UnionRect(m_pLeftPane->m_rcPatientsTab, m_pLeftPane->m_rcHistoryTab);
    m_pLeftPane->InvalidateRect(&tabs, FALSE);
    m_pLeftPane->ReloadList();
}

void CTamberView::RunImportWorker() {
    ImportWorkerProc(this);
}

BOOL CTamberView::PopImportFile(QString& path) {
    {
        Lock lock(m_importLock);
        if (m_importQueue.empty())
            return FALSE;
        path = m_importQueue.front();
        m_importQueue.pop_front();
    }
    ShowImportFile(path);
    return TRUE;
}

void CTamberView::OnImportWorkerDone() {
    Lock lock(m_importLock);
    m_bImportActive = FALSE;
    m_bWorkerRecorded = false;
}

void CTamberView::StartBusyProgress() {
    PostMessage(kStartBusyMessage);
}

void CTamberView::StopBusyProgress() {
    PostMessage(kStopBusyMessage);
}

bool CTamberView::IsImportWorkerRunning() const {
    Lock lock(m_importLock);
    return m_bWorkerRecorded;
}

bool CTamberView::IsImportActive() const {
    Lock lock(m_importLock);
    return m_bImportActive != FALSE;
}

size_t CTamberView::QueuedImportCount() const {
    Lock lock(m_importLock);
    return m_importQueue.size();
}

LRESULT CTamberView::OnImportProgress(WPARAM total, LPARAM position) {
    ShowProgress(static_cast<int>(total) - 2, static_cast<int>(position));
    Lock lock(m_importLock);
    return m_bImportActive ? 1 : -1;
}

void CTamberView::OnCancelImport() {
    Lock lock(m_importLock);
    m_bImportActive = FALSE;
    m_importQueue.clear();
}

void CTamberView::OnImportPoll() {
    std::thread ended;
    {
        Lock lock(m_importLock);
        if (m_bWorkerRecorded) {
            SetTimer(kImportPollTimer, kPollMs);
            return;
        }
        ended = std::move(m_importThread);
    }
    // The worker has made its last call; joining is immediate.
    if (ended.joinable())
        ended.join();
    ShowProgress(-1, -1);
    EnableWindow(TRUE);
    if (g_bCloseRequested) {
        if (CWnd* frame = GetParent())
            frame->PostMessage(WM_CLOSE);
        return;
    }
    // A path queued after the worker found the queue empty would otherwise
    // wait for an import that may never come.
    StartImportWorker();
}

void CTamberView::StopWorkerForDestruction() {
    {
        Lock lock(m_importLock);
        m_bImportActive = FALSE;
        m_importQueue.clear();
    }
    // The window is gone, so the worker's messages are answered at once;
    // events still run for calls that were already on their way.
    while (IsImportWorkerRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (m_importThread.joinable())
        m_importThread.join();
}
