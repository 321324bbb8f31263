// Host runs against the fake device and the test manager, in this process:
// the host window on the test's thread, the manager on a thread of its own.
#include "kvrhost/HostRun.h"
#include "KVRSDK/EventLog.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostState.h"
#include "kvrhost/HostWnd.h"
#include "platform/ipc/SharedSection.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"
#include "platform/win/TimerService.h"
#include "tests/kvrhost/support/HostFakes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace kvrtest {
namespace {

// Runs the host on the test's own thread with a FakeDevice made by the factory in run(). A test
// sets the fields below first, then steers the run from a manager action, because the test's
// thread is busy inside RunHost until the host ends.
class HostRun : public ::testing::Test {
protected:
    HostRunResult run() {
        HostCommandLine line = ParseHostCommandLine(
            {QString::number(reinterpret_cast<std::uintptr_t>(manager.handle())), deviceId, address, port});
        // The factory scripts the device before handing it over, so the very first open already
        // sees the values. RunHost's side takes ownership, and the test keeps only a plain
        // pointer.
        return RunHost(line, [this](const HostCommandLine& l) {
            auto created = std::make_unique<FakeDevice>(l);
            created->opensToFail = opensToFail;
            created->stallMs = stallMs;
            device = created.get();
            return created;
        });
    }
    std::vector<Notice> of(UINT message) const { return NoticesOf(manager, message); }

    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    TestManager manager;
    const HostMessages& messages = GetHostMessages();
    // An empty id makes the start-up fail, which the exit code test uses.
    QString deviceId = QStringLiteral("FTFAKE");
    QString address, port;
    int opensToFail = 0;
    int stallMs = 0;
    // Not owned, and to be used only while a run is going on, that is from manager actions.
    FakeDevice* device = nullptr;
};

TEST_F(HostRun, ReadyCarriesTheCutIdTheLoopbackAddressAndThePickedPort) {
    // 64 + 6 = 70 characters, six more than the 64 that READY has room for, so the "EXTRA0" must
    // be missing from the notice.
    deviceId = QString(64, u'd') + QStringLiteral("EXTRA0");
    // With the test clock no timer fires by itself. The message after the shutdown is therefore
    // certain to be the manager check, and the exit code can be compared exactly.
    platform::ManualClockScope clock;
    manager.afterNotice([this](const Notice& n) {
        if (n.message != messages.ready)
            return;
        SendMessage(reinterpret_cast<HWND>(n.wParam), messages.shutdown);
        // The loop ends with the next message it retrieves: the manager check.
        platform::TimerService::advance(5000);
    });
    // The exit code is the id of the timer whose message ended the loop.
    const HostRunResult result = run();
    EXPECT_EQ(result.exitCode, static_cast<int>(kManagerCheckTimer));
    const std::vector<Notice> ready = of(messages.ready);
    ASSERT_EQ(ready.size(), 1u);
    ASSERT_TRUE(ready[0].sectionFound);
    EXPECT_EQ(TextOf(ready[0], 0, 64), QString(64, u'd'));
    EXPECT_EQ(TextOf(ready[0], 128, 16), QStringLiteral("127.0.0.1"));
    EXPECT_GT(TextOf(ready[0], 160, 6).toUInt(), 0u);
    EXPECT_EQ(ReasonOf(ready[0]), 0u);
    EXPECT_TRUE(of(messages.close).empty()); // a stop ends the worker quietly
}

TEST_F(HostRun, ReadyAnsweredZeroClosesWithReason2InTheNextSection) {
    // An answer of 0 to READY means that the manager refuses the host, which then closes with 2
    // both as exit code and as reason.
    manager.readyAnswer = 0;
    const HostRunResult result = run();
    EXPECT_EQ(result.exitCode, 2);
    const std::vector<Notice> notices = manager.notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].message, messages.ready);
    EXPECT_EQ(notices[1].message, messages.close);
    // The sections are numbered one after the other, so the CLOSE has the number right after
    // READY's.
    EXPECT_EQ(notices[1].section, notices[0].section + 1);
    EXPECT_EQ(ReasonOf(notices[1]), 2u);
}

TEST_F(HostRun, WorkerFailuresCloseWithTheirReasons) {
    // Holds its port for the whole test, so the host in the second case cannot listen there.
    platform::net::TcpListener taken;
    ASSERT_TRUE(taken.listen(QStringLiteral("127.0.0.1"), 0));
    const struct {
        const char* name;
        int opensToFail;
        QString address, port;
        int reason;
    } cases[] = {
        {"the device fails to open twice", 2, {}, {}, 3},
        {"the port is in use", 0, QStringLiteral("127.0.0.1"), QString::number(taken.port()), 4},
        {"an address off loopback", 0, QStringLiteral("10.1.2.3"), {}, 4},
        {"a port that is no number", 0, QStringLiteral("127.0.0.1"), QStringLiteral("http"), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = manager.notices().size();
        opensToFail = c.opensToFail;
        address = c.address;
        port = c.port;
        EXPECT_EQ(run().exitCode, c.reason);
        const std::vector<Notice> notices = manager.notices();
        // A single new notice means that CLOSE came without a READY before it, as the last check
        // confirms for all cases together.
        ASSERT_EQ(notices.size(), before + 1);
        EXPECT_EQ(notices.back().message, messages.close);
        EXPECT_EQ(ReasonOf(notices.back()), static_cast<std::uint32_t>(c.reason));
    }
    EXPECT_TRUE(of(messages.ready).empty());
}

TEST_F(HostRun, ARelayThatStallsClosesWithReason8) {
    // The fake's relay pass takes four seconds, during which the watchdog hears nothing from the
    // worker.
    stallMs = 4000;
    // Declared outside the action so that the connection lasts until the run is over; without a
    // client there would be no relay pass to stall.
    std::optional<platform::net::TcpSocket> client;
    manager.afterNotice([&](const Notice& n) {
        if (n.message == messages.ready) {
            client.emplace();
            client->connect(QStringLiteral("127.0.0.1"),
                            static_cast<std::uint16_t>(TextOf(n, 160, 6).toUInt()), 5000);
        }
    });
    const HostRunResult result = run();
    // Two different numbers tell of the same end: the exit code is the timer's id, the reason in
    // the notice is 8.
    EXPECT_EQ(result.exitCode, static_cast<int>(kWatchdogTimer));
    const std::vector<Notice> closes = of(messages.close);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(ReasonOf(closes[0]), 8u);
}

TEST_F(HostRun, HostileSetNameRequestsAreDroppedWithoutAnswer) {
    platform::ManualClockScope clock;
    manager.afterNotice([this](const Notice& n) {
        if (n.message != messages.ready)
            return;
        const HWND host = reinterpret_cast<HWND>(n.wParam);
        // No such section.
        SendMessage(host, messages.setName, 0, 99999);
        // A section too short.
        std::uint32_t shortNumber = 0;
        // With 16 bytes this is far below the 176 of the good request further down.
        auto small = platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), 16, &shortNumber);
        SendMessage(host, messages.setName, 0, shortNumber);
        // A good one is recorded for the worker (no client yet); a second
        // one while it is pending is refused.
        std::uint32_t number = 0;
        auto good = platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), 176, &number);
        std::memcpy(good.Data(), u"NEW", 6);
        SendMessage(host, messages.setName, 0, number);
        // SendMessage returns after the host has handled the request, so the pending rename
        // already shows as a busy device.
        EXPECT_TRUE(device->IsDeviceBusy());
        SendMessage(host, messages.setName, 0, number);
        // No shutdown is sent in this test. The run still has to end with the manager check's code
        // and not with the 77 passed here.
        SendMessage(host, messages.close, 77, 0);
        platform::TimerService::advance(5000);
    });
    EXPECT_EQ(run().exitCode, static_cast<int>(kManagerCheckTimer));
    // Even the good request has no result, because no client ever connected for the worker to
    // carry it out.
    EXPECT_TRUE(of(messages.setNameResult).empty());
}

TEST_F(HostRun, ASetNameBeforeAnyClientIsCarriedOutOnceOneConnects) {
    platform::ManualClockScope clock;
    std::optional<platform::net::TcpSocket> client;
    // Outlives the action, as the worker takes up the rename only after the READY action has
    // connected the client.
    std::optional<platform::ipc::SharedSection> request;
    int opensAtResult = 0;
    // The same action serves both notices: READY sends the rename and then connects, and the
    // rename's result ends the run.
    manager.afterNotice([&](const Notice& n) {
        const HWND host = reinterpret_cast<HWND>(n.wParam);
        if (n.message == messages.ready) {
            std::uint32_t number = 0;
            request = platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), 176, &number);
            std::memcpy(request->Data(), u"Renamed", 14);
            SendMessage(host, messages.setName, 0, number);
            EXPECT_TRUE(of(messages.setNameResult).empty()); // recorded, waiting for a client
            client.emplace();
            client->connect(QStringLiteral("127.0.0.1"),
                            static_cast<std::uint16_t>(TextOf(n, 160, 6).toUInt()), 5000);
        } else if (n.message == messages.setNameResult) {
            // Read when the result arrives, before the shutdown: one open at the start plus one
            // after the rename make 2.
            opensAtResult = device->opens.load();
            SendMessage(host, messages.shutdown);
            platform::TimerService::advance(5000);
        }
    });
    run();
    const std::vector<Notice> results = of(messages.setNameResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(TextOf(results[0], 0, 64), QStringLiteral("Renamed"));
    EXPECT_EQ(opensAtResult, 2); // reopened after the rename
}

TEST_F(HostRun, ExitCodesForTheOtherEnds) {
    {
        SCOPED_TRACE("WM_DESTROY");
        // WM_DESTROY ends the loop without a shutdown and without a timer, which gives exit code
        // 0.
        manager.afterNotice([this](const Notice& n) {
            if (n.message == messages.ready)
                SendMessage(reinterpret_cast<HWND>(n.wParam), WM_DESTROY);
        });
        EXPECT_EQ(run().exitCode, 0);
    }
    {
        SCOPED_TRACE("a start-up failure: logged, nothing sent");
        // The log has to be opened before the run, since it is the only trace a start-up failure
        // leaves.
        KVR_LOG_INIT(QString::fromStdString(folder.file("kvrhost.log")), FALSE);
        const size_t before = manager.notices().size();
        deviceId.clear();
        EXPECT_EQ(run().exitCode, kStartupFailureExitCode);
        EXPECT_EQ(manager.notices().size(), before);
        // The log holds UTF-16, so it is decoded before the search.
        const std::string log = readFile(folder.file("kvrhost.log"));
        EXPECT_NE(QString::fromUtf16(reinterpret_cast<const char16_t*>(log.data()), log.size() / 2)
                      .indexOf(QStringLiteral("start-up failed")),
                  -1);
    }
}

// HostWndProc alone, on the test clock: the watchdog is only re-armed while
// the device is busy, and the manager is checked every 5000 ms.
TEST(HostWindow, WatchdogAndManagerCheck) {
    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    platform::ManualClockScope clock;
    TestManager manager;
    // The "1" only satisfies the parser; the manager's real handle is put into the host state
    // below.
    HostCommandLine line = ParseHostCommandLine({"1", "FTFAKE"});
    FakeDevice device(line);
    CHostWnd window;
    HostState& host = Host();
    // The host state is shared by the whole process, so what an earlier run left there is cleared
    // first.
    host = HostState{};
    host.m_hParentWnd = manager.handle();
    host.device = &device;
    host.window = &window;
    ASSERT_TRUE(window.Create(CHostWnd::kTitle));
    host.m_hMainWnd = window.GetSafeHwnd();
    // RunHost is not involved here, so the test arms both timers itself.
    window.SetTimer(kWatchdogTimer, 60000);
    window.SetTimer(kManagerCheckTimer, 5000);

    device.SetBusy(true);
    // The watchdog falls due once, at 60000 ms, and finds the device busy: it is armed again and
    // sends nothing. The manager checks at 5000, 10000 and so on up to 60000 find the window and
    // change nothing.
    platform::TimerService::advance(62000);
    EXPECT_TRUE(platform::TimerService::isActive(&window, kWatchdogTimer));
    EXPECT_TRUE(manager.notices().empty());
    EXPECT_FALSE(host.quit);

    device.SetBusy(false);
    // The clock now stands at 63000 ms and the watchdog has fired again, so a busy device puts it
    // off by far less than the first 60000.
    platform::TimerService::advance(1000);
    ASSERT_TRUE(manager.waitForNotices(1));
    EXPECT_EQ(ReasonOf(manager.notices()[0]), 8u);
    EXPECT_TRUE(host.quit);
    EXPECT_FALSE(platform::TimerService::isActive(&window, kWatchdogTimer));

    // Cleared by hand, so that the next checks show whether the manager check alone sets it.
    host.quit = false;
    // 62000 + 1000 + 2000 = 65000 ms, exactly when the thirteenth manager check is due.
    platform::TimerService::advance(2000); // the manager still exists: checked and re-armed
    EXPECT_EQ(manager.notices().size(), 1u);
    manager.vanish();
    // Reaches the next check at 70000 ms, the first one after the window has gone.
    platform::TimerService::advance(5000);
    EXPECT_TRUE(host.quit);
    EXPECT_FALSE(platform::TimerService::isActive(&window, kManagerCheckTimer));
    window.DestroyWindow();
    // The state points to the local device and window, so it is reset before they are destroyed.
    host = HostState{};
}

} // namespace
} // namespace kvrtest
