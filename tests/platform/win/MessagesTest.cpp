/*
 * Checks how messages reach a window from its own thread and from workers: sent, sent with a time
 * limit, posted, or implied by calls such as EnableWindow. A worker's send is handled on the
 * window's thread, so most tests start a worker, run the event loop through processUntil until a
 * flag is set, and only then join. Tests of destruction and timeout leave the loop idle on
 * purpose. The recorded thread and wParam values show where and in which order messages were
 * handled.
 */
#include "RecordingWnd.h"
#include "platform/win/RegisteredMessages.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kvrtest::processUntil;
using kvrtest::RecordingWnd;

constexpr UINT kAsk = WM_USER + 101;

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, QString(), "Receiver", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
        // The two parameters land in different digits, so 7 and 3 give 73 and a swap would show.
        window.answers[kAsk] = [](WPARAM w, LPARAM l) { return static_cast<LRESULT>(w * 10 + l); };
    }
    RecordingWnd window;
};

TEST_F(Messages, SendOnTheWindowThreadRunsAtOnce) {
    // No event loop runs here, so the answer 4 * 10 + 2 has to come from a direct call.
    EXPECT_EQ(window.SendMessage(kAsk, 4, 2), 42);
    EXPECT_EQ(::SendMessage(window.GetSafeHwnd(), kAsk, 1, 1), 11);
}

TEST_F(Messages, WorkerSendIsAnsweredOnTheWindowThread) {
    std::atomic<LRESULT> answer{-1};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = window.SendMessage(kAsk, 7, 3);
        done = true;
    });
    // Joining first would deadlock, since the worker waits for an answer that this thread gives
    // while processing events.
    ASSERT_TRUE(processUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer.load(), 73);
    const auto asked = window.of(kAsk);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].thread, QCoreApplication::instance()->thread());
}

TEST_F(Messages, AWorkerWaitingOnADestroyedWindowIsAnsweredZero) {
    std::atomic<LRESULT> answer{-1};
    std::atomic<bool> sent{false};
    const HWND hwnd = window.GetSafeHwnd();
    std::thread worker([&] {
        sent = true;
        answer = ::SendMessage(hwnd, kAsk, 7, 3);
    });
    while (!sent.load())
        QThread::msleep(1);
    // The flag is set just before the send, so this pause gives the worker time to enter it and
    // wait.
    QThread::msleep(20);
    // The event loop does not run: destroying the window alone must release
    // the worker, as a shutdown that destroys windows before joining needs.
    window.DestroyWindow();
    // Polls for up to about five seconds, so a worker that is not released fails the check below
    // before the join.
    for (int i = 0; i < 5000 && answer.load() == -1; ++i)
        QThread::msleep(1);
    EXPECT_EQ(answer.load(), 0);
    worker.join();
    EXPECT_EQ(window.count(kAsk), 0u);
}

// A worker's bounded send, and what becomes of the message when the bound
// passes: answered in time, withdrawn unbegun (never handled later), waited
// for while being handled, and answered 0 by a window destroyed meanwhile.
TEST_F(Messages, BoundedSendFromAWorker) {
    constexpr UINT kSlow = WM_USER + 102;
    // Takes far longer than the 30 ms limit used below, so that limit passes while the handler is
    // running.
    window.answers[kSlow] = [](WPARAM, LPARAM) {
        QThread::msleep(200);
        return LRESULT(5);
    };
    struct Outcome {
        std::atomic<LRESULT> sent{-1};
        std::atomic<LRESULT> answer{-1};
        std::atomic<bool> done{false};
    };
    // The thread keeps a reference to `out`, so each block joins its worker before its Outcome
    // goes out of scope. Message and limit are copied.
    const auto send = [&](Outcome& out, UINT message, UINT timeoutMs) {
        return std::thread([&out, hwnd = window.GetSafeHwnd(), message, timeoutMs] {
            LRESULT answer = -1;
            out.sent = SendMessageTimeout(hwnd, message, 7, 3, SMTO_ABORTIFHUNG, timeoutMs, &answer);
            out.answer = answer;
            out.done = true;
        });
    };
    // Sleeps without processing events, so a message from the worker stays unhandled during the
    // wait.
    const auto waitDone = [](Outcome& out) {
        for (int i = 0; i < 5000 && !out.done.load(); ++i)
            QThread::msleep(1);
    };
    {
        SCOPED_TRACE("answered in time");
        Outcome out;
        std::thread worker = send(out, kAsk, 2000);
        ASSERT_TRUE(processUntil([&] { return out.done.load(); }));
        worker.join();
        EXPECT_EQ(out.sent.load(), 1);
        EXPECT_EQ(out.answer.load(), 73);
    }
    {
        SCOPED_TRACE("timed out unbegun: withdrawn");
        Outcome out;
        std::thread worker = send(out, kAsk, 30);
        waitDone(out); // the event loop does not run meanwhile
        worker.join();
        EXPECT_EQ(out.sent.load(), 0);
        // Still the initial -1: a send that timed out leaves the answer untouched.
        EXPECT_EQ(out.answer.load(), -1);
        const size_t before = window.count(kAsk);
        // The condition never holds, so all 50 rounds run and a message that had not been
        // withdrawn would raise the count.
        processUntil([] { return false; }, 50);
        EXPECT_EQ(window.count(kAsk), before);
    }
    {
        SCOPED_TRACE("being handled when the time runs out: waited for");
        Outcome out;
        std::thread worker = send(out, kSlow, 30);
        ASSERT_TRUE(processUntil([&] { return out.done.load(); }));
        worker.join();
        EXPECT_EQ(out.sent.load(), 1);
        EXPECT_EQ(out.answer.load(), 5);
    }
    {
        SCOPED_TRACE("window destroyed meanwhile");
        Outcome out;
        std::thread worker = send(out, kAsk, 5000);
        QThread::msleep(20);
        // Comes long before the 5000 ms limit, so the 0 is due to the destruction. This block is
        // last because the window is gone afterwards.
        window.DestroyWindow();
        waitDone(out);
        worker.join();
        EXPECT_EQ(out.sent.load(), 0);
    }
}

TEST_F(Messages, PostedMessagesArriveInOrderFromAnyThread) {
    constexpr int kCount = 200;
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i)
            ::PostMessage(window.GetSafeHwnd(), WM_USER + 1, static_cast<WPARAM>(i), 0);
    });
    // Joining before this thread posts puts the worker's 200 messages ahead of the three below.
    // Once those three have arrived, the others must have too.
    worker.join();
    for (int i = 0; i < 3; ++i)
        window.PostMessage(WM_USER + 2, static_cast<WPARAM>(i));
    ASSERT_TRUE(processUntil([&] { return window.count(WM_USER + 2) == 3; }));
    const auto first = window.of(WM_USER + 1);
    ASSERT_EQ(first.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(first[i].wParam, static_cast<WPARAM>(i));
    EXPECT_EQ(window.messages.back().wParam, 2u);
}

TEST_F(Messages, PostingToAGoneWindowFailsAndNothingArrives) {
    const HWND hwnd = window.GetSafeHwnd();
    // Still queued when the window is destroyed, so it has to be dropped with it.
    window.PostMessage(WM_USER + 5);
    window.DestroyWindow();
    EXPECT_FALSE(::PostMessage(hwnd, WM_USER + 6));
    EXPECT_FALSE(IsWindow(hwnd));
    processUntil([] { return false; }, 20);
    EXPECT_EQ(window.count(WM_USER + 5), 0u);
    // A new window of the same object gets a new handle: old posts never reach it.
    ASSERT_TRUE(window.CreateEx(0, QString(), "Again", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    EXPECT_NE(window.GetSafeHwnd(), hwnd);
}

TEST_F(Messages, WorkerCallsThatChangeTheWindowRunOnItsThread) {
    // An import started from a worker disables the view, as the cloud thread does.
    std::atomic<int> wasDisabled{-1};
    std::thread worker([&] {
        // EnableWindow returns whether the window was disabled before, so FALSE means it was
        // enabled until this call.
        wasDisabled = window.EnableWindow(FALSE);
        window.MoveWindow(5, 5, 80, 60, FALSE);
    });
    ASSERT_TRUE(processUntil([&] { return window.count(WM_SIZE) >= 2; }));
    worker.join();
    EXPECT_EQ(wasDisabled.load(), FALSE);
    EXPECT_FALSE(window.IsWindowEnabled());
    ASSERT_EQ(window.count(WM_ENABLE), 1u);
    EXPECT_EQ(window.of(WM_ENABLE)[0].thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(window.of(WM_SIZE).back().thread, QCoreApplication::instance()->thread());
}

TEST(RegisteredMessages, SameNameSameId) {
    const UINT a = RegisterWindowMessage("DM_TEST_READY");
    // Registered messages have ids from 0xC000 up, clear of the WM_USER range the tests use. Names
    // are compared without regard to case, and a null name yields 0.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("DM_TEST_READY"), a);
    EXPECT_EQ(RegisterWindowMessage("dm_test_ready"), a);
    EXPECT_NE(RegisterWindowMessage("DM_TEST_CLOSE"), a);
    EXPECT_EQ(RegisterWindowMessage(QString()), 0u);
}

} // namespace
