// The view's import queue with a scripted worker: what drops queue, files
// added during a run, the restart of a file queued too late, cancelling, the
// switch to the patient list, the close that waits for the worker, the
// progress message and the busy progress driven from another thread.
#include "ViewFixture.h"

#include <QCoreApplication>
#include <filesystem>
#include <thread>

namespace {

using kvrtest::FakeView;
using kvrtest::Progress;
using kvrtest::PumpUntil;
using kvrtest::ViewTest;

// Drops files on a view whose worker is scripted and held at gates, so that a test can act at a
// chosen point of a run: while a file is being imported, or after the queue was found empty. Files
// go from the queue to the worker, whose reports reach the view as messages, and a poll on the
// test clock notices that the worker has ended. Tests therefore pump events for the messages and
// advance the clock for the poll.
class ImportQueueTest : public ViewTest {
protected:
    QString File(const std::string& name) { return QString::fromStdString(m_dir.write(name, "x")); }
    QString Folder(const std::string& name) {
        std::filesystem::create_directories(m_dir.path() / name);
        return QString::fromStdString(m_dir.file(name));
    }
    // Waits for at least n files, not exactly n, so the tests compare the whole list afterwards to
    // rule out extra ones.
    bool TakenCount(size_t n) {
        return PumpUntil([&] { return view.Taken().size() >= n; });
    }
};

TEST_F(ImportQueueTest, DropsQueueFilesAndSkipFolders) {
    const QString a = File("a.lz"), b = File("b.z"), folder = Folder("patients");
    const QString missing = QString::fromStdString(m_dir.file("gone.lz"));
    // With its 303-character file name the path is longer than MAX_PATH (260), so a fixed buffer
    // of that size on the way to the queue would cut it.
    const QString longName = QString::fromStdString(m_dir.file(std::string(300, 'n') + ".lz"));
    ASSERT_GT(longName.size(), 300);

    Drop({folder});
    EXPECT_EQ(view.workerStarts, 0);
    EXPECT_FALSE(view.IsImportWorkerRunning());

    view.afterReport.Close();
    Drop({a, folder, missing, longName, b});
    EXPECT_FALSE(view.IsWindowEnabled());
    ASSERT_TRUE(TakenCount(4));
    FinishWorker();
    // Only the folder is left out. The missing file is queued like the others, so a drop does not
    // filter by existence, and the order of the drop is kept.
    EXPECT_EQ(view.Taken(), (std::vector<QString>{a, missing, longName, b}));
    EXPECT_EQ(view.shownFiles, view.Taken());
    EXPECT_TRUE(view.IsWindowEnabled());
    EXPECT_EQ(view.progress.back(), (Progress{-1, -1}));
}

TEST_F(ImportQueueTest, DropsWhileRecordingAreIgnored) {
    view.fakeSheet->recording = TRUE;
    Drop({File("a.lz")});
    EXPECT_EQ(view.QueuedImportCount(), 0u);
    EXPECT_EQ(view.workerStarts, 0);
}

TEST_F(ImportQueueTest, FilesDroppedDuringARunAreTakenByIt) {
    const QString a = File("a.lz"), b = File("b.lz"), c = File("c.lz");
    Drop({a});
    ASSERT_TRUE(TakenCount(1));
    Drop({b, c});
    // Both files still wait while the worker is held on the first, which shows that the second
    // drop went to a running worker.
    EXPECT_EQ(view.QueuedImportCount(), 2u);
    view.afterReport.Open(3);
    ASSERT_TRUE(TakenCount(3));
    FinishWorker();
    EXPECT_EQ(view.workerStarts, 1);
    EXPECT_EQ(view.Taken(), (std::vector<QString>{a, b, c}));
}

TEST_F(ImportQueueTest, AFileQueuedAfterTheWorkerFoundTheQueueEmptyStartsANewWorker) {
    const QString a = File("a.lz"), late = File("late.lz");
    view.afterReport.Close();
    Drop({a});
    ASSERT_TRUE(TakenCount(1));
    // The worker now waits before its end, its queue found empty.
    ASSERT_TRUE(PumpUntil([&] { return view.QueuedImportCount() == 0; }));
    view.QueueImportFile(late);
    // Asking for a start while the worker still runs adds no second one, so the count stays at 1
    // and the late file waits in the queue.
    view.StartImportWorker();
    EXPECT_EQ(view.workerStarts, 1);
    view.beforeDone.Open(1);
    ASSERT_TRUE(PumpUntil([&] { return !view.IsImportWorkerRunning(); }));
    // One poll period is enough for the view to see that the worker has ended with a file still
    // queued, and to start the next one.
    Advance(CTamberView::kPollMs);
    EXPECT_TRUE(view.IsImportWorkerRunning());
    ASSERT_TRUE(TakenCount(2));
    FinishWorker();
    EXPECT_EQ(view.workerStarts, 2);
    EXPECT_EQ(view.Taken().back(), late);
    EXPECT_FALSE(view.IsImportWorkerRunning());
}

TEST_F(ImportQueueTest, CancelEmptiesTheQueueAndTheNextReportGetsMinusOne) {
    Drop({File("a.lz"), File("b.lz"), File("c.lz")});
    ASSERT_TRUE(TakenCount(1));
    EXPECT_EQ(view.SendMessage(CTamberView::kCancelImportMessage), 1);
    EXPECT_EQ(view.QueuedImportCount(), 0u);
    EXPECT_FALSE(view.IsImportActive());
    // The worker's report after the cancel: the test sends it as the worker would.
    EXPECT_EQ(view.SendMessage(CTamberView::kImportProgressMessage, 12, 2), -1);
    FinishWorker();
    EXPECT_EQ(view.Taken().size(), 1u);
    // The worker's own report was answered before the cancel. The -1 above went to the test's
    // message and is not in this list.
    EXPECT_EQ(view.Answers(), (std::vector<LRESULT>{1}));
}

TEST_F(ImportQueueTest, ProgressMessageShowsTheRangeLessTwoAndAnswersWhileActive) {
    Drop({File("a.lz")});
    ASSERT_TRUE(TakenCount(1));
    struct Case {
        WPARAM total;
        LPARAM position;
        Progress shown;
    };
    // The range shown is the total less 2, with no lower limit: 12 gives 10 and 0 gives -2. The
    // position passes unchanged, even 7 in a range of 0.
    for (const Case& c :
         {Case{12, 3, {10, 3}}, Case{0, 0, {-2, 0}}, Case{2, 7, {0, 7}}, Case{10, 0, {8, 0}}}) {
        EXPECT_EQ(view.SendMessage(CTamberView::kImportProgressMessage, c.total, c.position), 1);
        EXPECT_EQ(view.progress.back(), c.shown);
    }
    view.SendMessage(CTamberView::kCancelImportMessage);
    EXPECT_EQ(view.SendMessage(CTamberView::kImportProgressMessage, 12, 1), -1);
    // A cancelled import still shows the progress it reports; only the answer changes to -1.
    EXPECT_EQ(view.progress.back(), (Progress{10, 1}));
    FinishWorker();
}

TEST_F(ImportQueueTest, AStartSwitchesTheHistoryViewToThePatientListFirst) {
    view.fakePane->m_bPatientMode = FALSE;
    Drop({File("a.lz")});
    ASSERT_TRUE(TakenCount(1));
    EXPECT_TRUE(view.fakePane->m_bPatientMode);
    // Counted at the moment the worker started, so 1 proves that the reload came before the start
    // and not after it.
    EXPECT_EQ(view.reloadsAtLastStart, 1);
    FinishWorker();
    // Already in the patient list: no reload.
    Drop({File("b.lz")});
    FinishWorker();
    EXPECT_EQ(view.fakePane->reloads, 1);
}

TEST_F(ImportQueueTest, ACloseDuringAnImportIsPostedOnceTheWorkerHasEnded) {
    Drop({File("a.lz"), File("b.lz")});
    ASSERT_TRUE(TakenCount(1));
    g_bCloseRequested = TRUE;
    view.SendMessage(CTamberView::kCancelImportMessage);
    Advance(CTamberView::kPollMs * 3);
    // Delivers whatever has been posted by now, so a close posted too early would be counted by
    // the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.closes, 0);
    FinishWorker();
    ASSERT_TRUE(PumpUntil([&] { return parent.closes == 1; }));
    EXPECT_EQ(view.workerStarts, 1);
}

TEST_F(ImportQueueTest, AStartFromAnotherThreadRunsOnTheUserInterfaceThread) {
    view.afterReport.Close();
    const QString a = File("a.lz");
    std::thread cloud([&] {
        view.QueueImportFile(a);
        view.StartImportWorker();
    });
    cloud.join();
    // The other thread has finished, yet nothing has started: the request waits until this thread
    // handles its events, which TakenCount does.
    EXPECT_EQ(view.workerStarts, 0);
    ASSERT_TRUE(TakenCount(1));
    FinishWorker();
    EXPECT_EQ(view.Taken(), std::vector<QString>{a});
}

TEST_F(ImportQueueTest, TheWorkerProcedureDrainsTheQueue) {
    // Runs the view's own worker procedure instead of the scripted one, so no gate holds it and
    // the three files go through in one run.
    view.scripted = false;
    Drop({File("a.lz"), File("b.lz"), File("c.lz")});
    ASSERT_TRUE(PumpUntil([&] { return !view.IsImportWorkerRunning(); }));
    Advance(CTamberView::kPollMs);
    EXPECT_EQ(view.QueuedImportCount(), 0u);
    EXPECT_EQ(view.shownFiles.size(), 3u);
    EXPECT_EQ(view.workerStarts, 1);
    EXPECT_FALSE(view.IsImportWorkerRunning());
    // Further polls over an empty queue must not start another worker.
    Advance(CTamberView::kPollMs * 5);
    EXPECT_EQ(view.workerStarts, 1);
}

TEST_F(ImportQueueTest, BusyProgressCyclesWhilePostedStartAndStopHold) {
    std::thread([&] { view.StartBusyProgress(); }).join();
    QCoreApplication::processEvents();
    // The step wraps after 16 values, 0 to 15, so the 17th period is the first to show the return
    // to 0. The range stays 10 even for steps above it.
    Advance(CTamberView::kPollMs * 17);
    std::vector<Progress> expected;
    for (int step : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0})
        expected.push_back({10, step});
    EXPECT_EQ(view.progress, expected);
    std::thread([&] { view.StopBusyProgress(); }).join();
    // The stop is posted from the other thread, so it must be delivered before the clock moves on,
    // or the next periods would still report progress.
    QCoreApplication::processEvents();
    Advance(CTamberView::kPollMs * 5);
    EXPECT_EQ(view.progress.size(), expected.size());
}

} // namespace
