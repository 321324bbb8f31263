// kvrhost_fake as a process of its own under the test manager: the relay
// both ways, the close reasons the manager sees and how each run ends.
#include "KVRSDK/DeviceHostMessageNames.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostState.h"
#include "kvrhost/NoticeRecord.h"
#include "platform/ipc/SharedSection.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"
#include "platform/process/Process.h"
#include "tests/kvrhost/support/HostFakes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace kvrtest {
namespace {

using platform::process::WaitResult;

// Reads the six-character port field at byte 160 of a READY notice; text that is no number gives
// 0.
std::uint16_t portOf(const Notice& ready) {
    return static_cast<std::uint16_t>(TextOf(ready, 160, 6).toUInt());
}

// Starts the host as a child process, so the exit status, the log file and the check of who sent a
// request are the real ones. The listener `recorder` plays the device end: its port goes into the
// device id, and the host connects back to it.
class HostProcess : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free one, which start() then reads back with recorder.port().
    void SetUp() override { ASSERT_TRUE(recorder.listen(QStringLiteral("127.0.0.1"), 0)); }
    void TearDown() override {
        // A wait of 0 ms that times out means the child still runs, for instance after a failed
        // assertion. Only then is it killed, and the second wait collects it.
        if (pid > 0 && platform::process::Wait(pid, 0).status == WaitResult::TimedOut) {
            kill(static_cast<pid_t>(pid), SIGKILL);
            platform::process::Wait(pid, 5000);
        }
    }
    void start(const QString& script = {}) {
        // The child takes its copy of the environment when it starts, so the script has to be set
        // only for the length of this call and does not leak into the next start.
        ScopedEnv faults("KVRHOST_FAKE_SCRIPT", script.toStdString());
        const QString manager = QString::number(reinterpret_cast<std::uintptr_t>(this->manager.handle()));
        platform::process::StartOptions options;
        options.hidden = true;
        pid = platform::process::Start(QStringLiteral(KVRHOST_FAKE),
                                       {manager, QStringLiteral("fake_%1").arg(recorder.port())}, options);
        ASSERT_GT(pid, 0);
    }
    WaitResult end() { return platform::process::Wait(pid, 30000); }
    HWND hostOf(const Notice& notice) const { return reinterpret_cast<HWND>(notice.wParam); }
    std::string log() const {
        // The log is UTF-16, so its byte count is halved to get the number of units.
        const std::string bytes = readFile(folder.path() / "data/Velmora/Quorvane/kvrhost.log");
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2)
            .toStdString();
    }

    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    ScopedEnv data{"XDG_DATA_HOME", (folder.path() / "data").string()};
    ScopedEnv config{"XDG_CONFIG_HOME", (folder.path() / "config").string()};
    TestManager manager;
    const HostMessages& messages = GetHostMessages();
    platform::net::TcpListener recorder; // the fake recorder the host relays
    // A member, so that a connection made inside a manager action stays open after the action
    // returns.
    std::optional<platform::net::TcpSocket> client;
    // Stays -1 until a start, which makes TearDown skip the wait.
    qint64 pid = -1;
};

TEST_F(HostProcess, RelaysBothWaysUntilTheManagerShutsItDown) {
    start();
    ASSERT_TRUE(manager.waitForNotices(1));
    const Notice ready = manager.notices()[0];
    ASSERT_EQ(ready.message, messages.ready);
    // The host opens its device by connecting here, and accept() gives the device end of the
    // relay.
    std::optional<platform::net::TcpSocket> device = recorder.accept(10000);
    ASSERT_TRUE(device);
    platform::net::TcpSocket client;
    ASSERT_TRUE(client.connect(QStringLiteral("127.0.0.1"), portOf(ready), 5000).ok());

    char buffer[16] = {};
    ASSERT_TRUE(client.send("up", 2, 1000).ok());
    EXPECT_EQ(device->receive(buffer, sizeof(buffer), 10000).bytes, 2u);
    EXPECT_EQ(std::string(buffer, 2), "up");
    ASSERT_TRUE(device->send("down", 4, 1000).ok());
    EXPECT_EQ(client.receive(buffer, sizeof(buffer), 10000).bytes, 4u);
    EXPECT_EQ(std::string(buffer, 4), "down");

    EXPECT_EQ(SendMessage(hostOf(ready), messages.shutdown), 0);
    // With 334 = 256 + 78, the manager check shows up as exit status 78.
    const WaitResult result = end();
    EXPECT_EQ(result.status, WaitResult::Exited);
    // The loop ends with the next message it retrieves after the shutdown:
    // a keep-alive still queued (0) or the manager check (334, of which a
    // process's exit status keeps the low byte).
    EXPECT_TRUE(result.code == 0 || result.code == static_cast<int>(kManagerCheckTimer & 0xFF))
        << result.code;
    EXPECT_EQ(manager.notices().size(), 1u); // a stop sends no notice
}

TEST_F(HostProcess, RequestsFromAnotherProcessThanTheManagersAreRefused) {
    start();
    ASSERT_TRUE(manager.waitForNotices(1));
    const Notice ready = manager.notices()[0];
    const HWND host = hostOf(ready);
    // A recorded rename is carried out only once a client is connected, so one has to be there
    // before the requests go out.
    client.emplace();
    ASSERT_TRUE(client->connect(QStringLiteral("127.0.0.1"), portOf(ready), 5000).ok());
    // Returns the section together with its number: the caller has to hold the section for as long
    // as the number is in use. The length is doubled into bytes, so "Manager" copies 14.
    auto request = [](const char16_t* name) {
        std::uint32_t number = 0;
        auto section = platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), 176, &number);
        std::memcpy(section.Data(), name, std::char_traits<char16_t>::length(name) * 2);
        return std::make_pair(std::move(section), number);
    };
    // A stranger's rename and shutdown, each refused at the door.
    auto strangers = request(u"Stranger");
    platform::process::StartOptions options;
    options.hidden = true;
    const QString hostText = QString::number(reinterpret_cast<std::uintptr_t>(host));
    for (const auto& [name, lParam] : {std::pair{kDeviceHostSetNameMessage, strangers.second},
                                       std::pair{kDeviceHostShutdownMessage, 0u}}) {
        const qint64 stranger =
            platform::process::Start(QStringLiteral(KVR_IPC_PEER),
                                     {"send-named", hostText, name, "0", QString::number(lParam)}, options);
        // Waiting for each peer to exit puts both attempts before the manager's own rename, which
        // keeps the order of the notices below certain.
        EXPECT_EQ(platform::process::Wait(stranger, 30000).status, WaitResult::Exited);
    }
    // The manager's own rename is the one carried out, and the host runs on.
    auto managers = request(u"Manager");
    // The test's thread may send this because it belongs to the process that owns the manager
    // window.
    EXPECT_EQ(SendMessage(host, messages.setName, 0, managers.second), 0);
    ASSERT_TRUE(manager.waitForNotices(2));
    // Notice 0 is READY. Had the stranger's rename been carried out, its result would stand here
    // with the name "Stranger".
    const Notice result = manager.notices()[1];
    EXPECT_EQ(result.message, messages.setNameResult);
    EXPECT_EQ(TextOf(result, 0, 64), QStringLiteral("Manager"));
    SendMessage(host, messages.shutdown);
    EXPECT_EQ(end().status, WaitResult::Exited);
}

TEST_F(HostProcess, CloseReasonsTheManagerSees) {
    const struct {
        const char* name;
        QString script;
        bool connectClient;
        std::uint32_t reason;
    } cases[] = {
        {"the recorder fails to open twice", QStringLiteral("open_fail=2"), false, 3},
        {"the recorder check fails while waiting", QStringLiteral("check_fail"), false, 3},
        {"the relay stalls", QStringLiteral("stall=4000"), true, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = manager.notices().size();
        // Only the stalling case needs a client, because relay passes begin once one is connected.
        // The other two end while the host is still opening or waiting.
        manager.afterNotice([&](const Notice& n) {
            if (c.connectClient && n.message == messages.ready) {
                client.emplace();
                client->connect(QStringLiteral("127.0.0.1"), portOf(n), 5000);
            }
        });
        start(c.script);
        EXPECT_EQ(end().status, WaitResult::Exited);
        const std::vector<Notice> notices = manager.notices();
        // No exact count is asked for, since a READY may come before the CLOSE, depending on how
        // far the host got.
        ASSERT_GT(notices.size(), before);
        EXPECT_EQ(notices.back().message, messages.close);
        EXPECT_EQ(ReasonOf(notices.back()), c.reason);
        // The action refers to this round's `c`, so it is removed before the next round.
        manager.afterNotice(nullptr);
    }
}

TEST_F(HostProcess, AVanishedManagerEndsTheHost) {
    start();
    ASSERT_TRUE(manager.waitForNotices(1));
    // vanish() returns after the manager's thread has ended, so from here on the host's timer
    // check finds no window.
    manager.vanish();
    EXPECT_EQ(end().status, WaitResult::Exited); // within the next manager check
}

TEST_F(HostProcess, AWorkerThatIgnoresTheStopIsLoggedAndTheProcessStillEnds) {
    manager.afterNotice([this](const Notice& n) {
        if (n.message != messages.ready)
            return;
        client.emplace();
        client->connect(QStringLiteral("127.0.0.1"), portOf(n), 5000);
    });
    // Each relay pass sleeps nine seconds without looking at the stop request, so the worker is
    // still inside a pass when the host gives up waiting for it.
    start(QStringLiteral("stall=9000,ignore_stop"));
    ASSERT_TRUE(manager.waitForNotices(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the client is served
    SendMessage(hostOf(manager.notices()[0]), messages.shutdown);
    EXPECT_EQ(end().status, WaitResult::Exited);
    // The log is read after the process has ended, so what it wrote is complete.
    EXPECT_NE(log().find("did not stop"), std::string::npos);
}

} // namespace
} // namespace kvrtest

namespace kvrtest {
namespace {

TEST_F(HostProcess, ExitCodesOfTheCommandLine) {
    // The local text hides the fixture's member of the same name, hence this->manager here and
    // below.
    const QString manager = QString::number(reinterpret_cast<std::uintptr_t>(this->manager.handle()));
    const struct {
        QStringList arguments;
        int code;
    } cases[] = {
        {{}, 1}, // start-up failures: exit code 1, nothing sent
        {{"0", "FT1"}, 1},
        {{"abc", "FT1"}, 1},
        {{manager}, 1},
        {{"ftdi_recovery"}, 1},      // the recovery mode: no adapter, nothing written
        {{manager, "hid_A1_B2"}, 3}, // the HID recorder cannot open yet: reason 3
        {{manager, "bluetooth_00_11"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        platform::process::StartOptions options;
        options.hidden = true;
        // Stored in the fixture's pid, so that end() waits for this child and TearDown can still
        // kill it if the wait runs out.
        pid = platform::process::Start(QStringLiteral(KVRHOST_FAKE), c.arguments, options);
        const WaitResult result = end();
        EXPECT_EQ(result.status, WaitResult::Exited);
        EXPECT_EQ(result.code, c.code);
    }
    const std::vector<Notice> notices = this->manager.notices();
    // Seven runs leave two notices: the five that exit with 1 send nothing, and the last two send
    // one CLOSE each.
    ASSERT_EQ(notices.size(), 2u);
    for (const Notice& n : notices)
        EXPECT_EQ(ReasonOf(n), 3u);
    // The id loses its prefix. For the HID recorder the underscore also becomes a space
    // ("hid_A1_B2" gives "A1 B2"), while the Bluetooth id keeps it.
    EXPECT_EQ(TextOf(notices[0], 0, 64), QStringLiteral("A1 B2"));
    EXPECT_EQ(TextOf(notices[1], 0, 64), QStringLiteral("00_11"));
}

} // namespace
} // namespace kvrtest
