/*
 * Checks message-only windows and the loop that serves them: sending, posting, timers on a manual
 * clock, and what makes RunMessageLoop return with which result. A recording window logs each
 * message and answers chosen ones from a table, so a test steers the loop by what its handlers do.
 * The loop tests separate sent messages, which are handled without ending the loop, from posted
 * ones, after which the leave flag is looked at. The last test needs a second thread with a window
 * and loop of its own, to make sends cross in both directions.
 */
#include "platform/win/MessageWnd.h"
#include "RecordingWnd.h"
#include "platform/win/TimerService.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;
constexpr UINT kNote = WM_USER + 3;

// A message-only window that records what it gets and answers as told.
class RecordingMessageWnd : public CMessageWnd {
public:
    std::vector<UINT> received;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> answers;

    // Logging comes before the lookup, so answered messages are recorded too. An answer from the
    // table replaces the base class handling altogether.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back(message);
        if (auto it = answers.find(message); it != answers.end())
            return it->second(wParam, lParam);
        return CMessageWnd::WindowProc(message, wParam, lParam);
    }
};

// A window on a thread of its own, running the message loop there.
class WindowThread {
public:
    WindowThread() {
        // The window is created inside the thread's function so that it belongs to that thread.
        // The answers are copied at that point, so a test has to fill them in before start();
        // later changes don't reach the window.
        m_thread.reset(QThread::create([this] {
            RecordingMessageWnd window;
            window.answers = answers;
            window.Create(QStringLiteral("other thread"));
            handle = window.GetSafeHwnd();
            // Set after the handle is stored, so once start() has seen the flag the handle can be
            // read.
            ready.store(true);
            RunMessageLoop();
            window.DestroyWindow();
        }));
    }
    ~WindowThread() {
        if (m_thread->isRunning()) {
            // The loop leaves through whatever the test installed for WM_CLOSE, which has to post
            // the quit message; otherwise the wait below could go on forever.
            PostMessage(handle, WM_CLOSE);
            m_thread->wait();
        }
    }
    void start() {
        m_thread->start();
        while (!ready.load())
            QThread::msleep(1);
    }

    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> answers;
    HWND handle = nullptr;
    std::atomic<bool> ready{false};

private:
    std::unique_ptr<QThread> m_thread;
};

TEST(MessageWnd, CreatesSendsPostsAndDestroys) {
    RecordingMessageWnd window;
    window.answers[kPing] = [](WPARAM w, LPARAM l) { return LRESULT(w + l); };
    ASSERT_TRUE(window.Create(QStringLiteral("KVRHost")));
    const HWND hwnd = window.GetSafeHwnd();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(SendMessage(hwnd, kPing, 40, 2), 42);
    EXPECT_TRUE(window.PostMessage(kNote));
    // Posted messages stay in Qt's event queue until it is run for this window, while the send
    // above was handled on the spot. That gives the order create, ping, note.
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.received, (std::vector<UINT>{WM_CREATE, kPing, kNote}));

    EXPECT_TRUE(window.PostMessage(kNote)); // dropped with the window
    EXPECT_TRUE(window.DestroyWindow());
    QCoreApplication::sendPostedEvents(&window);
    // WM_DESTROY being last shows that the note posted just before was not delivered, although the
    // queue was run again.
    EXPECT_EQ(window.received.back(), static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SendMessage(hwnd, kPing, 1, 1), 0);
    EXPECT_FALSE(PostMessage(hwnd, kNote));
}

TEST(MessageWnd, TimersRunOnTheManualClock) {
    platform::ManualClockScope clock;
    RecordingMessageWnd window;
    ASSERT_TRUE(window.Create(QString()));
    window.SetTimer(333, 60000);
    window.SetTimer(334, 5000);
    // At 15000 ms the 5000 ms timer has fired at 5000, 10000 and 15000, and the 60000 ms one not
    // yet: three WM_TIMER in all.
    platform::TimerService::advance(15000);
    EXPECT_EQ(std::count(window.received.begin(), window.received.end(), WM_TIMER), 3);
    EXPECT_TRUE(window.KillTimer(334));
    EXPECT_FALSE(window.KillTimer(334));
    window.DestroyWindow();
    // Timer 333 was never killed by hand, so it is the destruction that ended it.
    EXPECT_FALSE(platform::TimerService::isActive(&window, 333));
}

// What ends the loop, and its result.
struct LoopCase {
    const char* name;
    // Runs after the window is created and before the loop starts. A case that needs a second
    // thread puts it in `helper`, which otherwise stays empty and is not joined.
    std::function<void(RecordingMessageWnd&, bool& leave, std::thread& helper)> arrange;
    WPARAM result;
};

TEST(MessageLoop, EndsAndAnswersAsTheQueueSays) {
    const std::vector<LoopCase> cases = {
        {"WM_QUIT from a posted message's handler",
         [](RecordingMessageWnd& w, bool&, std::thread&) {
             // The comma expression posts the quit and then yields the handler's answer. The loop
             // returns the quit code 0, not the 9 carried by the note.
             w.answers[kNote] = [](WPARAM, LPARAM) { return PostQuitMessage(0), LRESULT(0); };
             w.PostMessage(kNote, 9);
         },
         0},
        {"WM_QUIT posted before the loop, with its code",
         [](RecordingMessageWnd&, bool&, std::thread&) { PostQuitMessage(3); }, 3},
        {"the flag after a posted message",
         [](RecordingMessageWnd& w, bool& leave, std::thread&) {
             // When the flag ends the loop, the result is the wParam of the posted message just
             // handled, here 7.
             w.answers[kNote] = [&leave](WPARAM, LPARAM) { return leave = true, LRESULT(0); };
             w.PostMessage(kNote, 7);
         },
         7},
        {"the flag after a timer: its id",
         [](RecordingMessageWnd& w, bool& leave, std::thread&) {
             w.answers[WM_TIMER] = [&leave](WPARAM, LPARAM) { return leave = true, LRESULT(0); };
             w.SetTimer(334, 10);
         },
         334},
        {"a sent message sets the flag: the next posted one ends the loop",
         [](RecordingMessageWnd& w, bool& leave, std::thread& helper) {
             // Setting the flag in a sent message's handler is not enough to end the loop. The
             // note posted from here is, and its wParam 5 becomes the result.
             w.answers[kPing] = [&leave, &w](WPARAM, LPARAM) {
                 leave = true;
                 w.PostMessage(kNote, 5);
                 return LRESULT(0);
             };
             // The send has to come from another thread: on the window's own thread the handler
             // would run at once, before the loop had started.
             helper = std::thread([hwnd = w.GetSafeHwnd()] { SendMessage(hwnd, kPing, 1, 0); });
         },
         5},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageWnd window;
        ASSERT_TRUE(window.Create(QString()));
        bool leave = false;
        std::thread helper;
        c.arrange(window, leave, helper);
        EXPECT_EQ(RunMessageLoop(&leave), c.result);
        if (helper.joinable())
            helper.join();
    }
}

TEST(MessageLoop, ASentMessageAloneNeverEndsIt) {
    RecordingMessageWnd window;
    ASSERT_TRUE(window.Create(QString()));
    bool leave = false;
    std::atomic<bool> sent{false};
    window.answers[kPing] = [&](WPARAM, LPARAM) { return leave = true, LRESULT(1); };
    window.answers[kNote] = [](WPARAM, LPARAM) { return LRESULT(0); };
    std::thread sender([&, hwnd = window.GetSafeHwnd()] {
        EXPECT_EQ(SendMessage(hwnd, kPing), 1);
        sent = true;
        // Only once the send is answered does a posted message follow; the
        // loop must still be running to retrieve it.
        PostMessage(hwnd, kNote, 11);
    });
    // The result 11 is the wParam of the later note, so the loop survived the send that had
    // already set the flag.
    EXPECT_EQ(RunMessageLoop(&leave), 11u);
    sender.join();
    EXPECT_TRUE(sent.load());
}

// The main thread's window waits in a send to a window of another thread,
// whose handler sends back before it answers: the nested send is handled in
// the wait, and what was posted meanwhile only afterwards.
TEST(MessageLoop, ANestedSendBetweenThreadsDoesNotDeadlock) {
    kvrtest::RecordingWnd local;
    ASSERT_TRUE(local.CreateEx(0, QString(), "local", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const HWND localHandle = local.GetSafeHwnd();
    local.answers[kPong] = [](WPARAM w, LPARAM) { return LRESULT(w * 2); };

    WindowThread other;
    other.answers[kPing] = [localHandle](WPARAM w, LPARAM) {
        // Posted ahead of the nested send, so the note is already queued while the main thread is
        // still waiting for its answer.
        PostMessage(localHandle, kNote);
        return SendMessage(localHandle, kPong, w, 0) + 1;
    };
    other.answers[WM_CLOSE] = [](WPARAM, LPARAM) { return PostQuitMessage(0), LRESULT(0); };
    other.start();

    // The other thread sends 20 back, gets 20 * 2 = 40 from the local window and adds 1.
    EXPECT_EQ(SendMessage(other.handle, kPing, 20, 0), 41);
    // Seen in the wait: the nested send only.
    EXPECT_EQ(local.count(kPong), 1u);
    EXPECT_EQ(local.count(kNote), 0u);
    QCoreApplication::sendPostedEvents(&local);
    EXPECT_EQ(local.count(kNote), 1u);

    // A bounded send waits for a handler that has begun, so its wait must
    // handle the nested send too, whatever its flags.
    for (const UINT flags : {SMTO_NORMAL, SMTO_BLOCK}) {
        LRESULT answer = -1;
        EXPECT_EQ(SendMessageTimeout(other.handle, kPing, 20, 0, flags, 10000, &answer), 1);
        EXPECT_EQ(answer, 41);
    }
    // One nested send from the plain call and one from each of the two bounded calls.
    EXPECT_EQ(local.count(kPong), 3u);
}

} // namespace
