/*
 * Runs a view whose import worker a test can hold at chosen points. The scripted worker pops a
 * path, reports it to the view, records the answer and waits at a gate, while the test hands out
 * permits and pumps events. One mutex guards what is recorded during the import. Both gates must
 * be closed before anything waits for the worker's end, or it could stay parked.
 */
#include "ViewFixture.h"

#include "app/shell/ViewLayout.h"

#include "platform/win/DropFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kvrtest {

// After Open(2) two calls return and a third waits; once Close has set m_open, no permit is spent.
void Gate::Pass() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_open || m_permits > 0; });
    if (!m_open)
        --m_permits;
}

void Gate::Open(int permits) {
    std::lock_guard lock(m_mutex);
    m_permits += permits;
    m_changed.notify_all();
}

void Gate::Close() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

FakeView::FakeView() : CTamberView(std::make_unique<FakeSheet>(), std::make_unique<FakeLeftPane>()) {
    fakeSheet = static_cast<FakeSheet*>(Sheet());
    fakePane = static_cast<FakeLeftPane*>(LeftPane());
}

FakeView::~FakeView() {
    // Frees a worker parked in Pass. It uses this class's gates, vectors and overrides, so it has
    // to be stopped here, before they are destroyed.
    afterReport.Close();
    beforeDone.Close();
    if (GetSafeHwnd())
        DestroyWindow();
    StopWorkerForDestruction();
}

void FakeView::RunImportWorker() {
    {
        std::lock_guard lock(m_mutex);
        ++workerStarts;
        reloadsAtLastStart = fakePane->reloads;
    }
    if (!scripted) {
        CTamberView::RunImportWorker();
        return;
    }
    QString path;
    int n = 0;
    while (PopImportFile(path)) {
        const LRESULT answer = SendMessage(kImportProgressMessage, 12, ++n);
        {
            // Locked only after SendMessage has returned, because ShowProgress and ShowImportFile
            // take the same non-recursive mutex.
            std::lock_guard lock(m_mutex);
            m_taken.push_back(path);
            m_answers.push_back(answer);
        }
        // The refused path is already recorded; the worker skips afterReport but still waits at
        // beforeDone.
        if (answer == -1)
            break;
        afterReport.Pass();
    }
    beforeDone.Pass();
    OnImportWorkerDone();
}

std::vector<QString> FakeView::Taken() const {
    std::lock_guard lock(m_mutex);
    return m_taken;
}

std::vector<LRESULT> FakeView::Answers() const {
    std::lock_guard lock(m_mutex);
    return m_answers;
}

void FakeView::ShowProgress(int range, int pos) {
    std::lock_guard lock(m_mutex);
    progress.push_back({range, pos});
}

void FakeView::ShowImportFile(const QString& path) {
    std::lock_guard lock(m_mutex);
    shownFiles.push_back(path);
}

bool PumpUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void ViewTest::SetUp() {
    g_fLeftPaneWidth = 200.0f;
    g_bCloseRequested = FALSE;
    ASSERT_TRUE(parent.CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 1028, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&parent));
    SizeClient(1024, 696);
}

void ViewTest::TearDown() {
    view.afterReport.Close();
    view.beforeDone.Close();
    g_fLeftPaneWidth = 200.0f;
    g_bCloseRequested = FALSE;
}

void ViewTest::SizeClient(int width, int height) {
    // Two border pixels on each side: a client width of 1024 needs a window of 1028.
    parent.MoveWindow(0, 0, width + 4, height + 4);
    view.MoveWindow(0, 0, width + 4, height + 4);
}

void ViewTest::Drop(const QStringList& files) {
    // A local, so the message must be sent, not posted: the pointer is good only until this call
    // returns.
    HDROP__ drop;
    drop.files = files;
    view.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
}

void ViewTest::FinishWorker() {
    view.afterReport.Close();
    view.beforeDone.Close();
    ASSERT_TRUE(PumpUntil([this] { return !view.IsImportWorkerRunning(); }));
    Advance(CTamberView::kPollMs);
}

} // namespace kvrtest
