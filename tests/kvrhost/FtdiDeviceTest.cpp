// The FTDI device on a scripted adapter: its open and line set-up, its
// relay between the adapter and a real loopback client under a host run
// with the test manager, and the rename through the adapter's EEPROM.
#include "kvrhost/FtdiDevice.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostRun.h"
#include "kvrhost/HostState.h"
#include "platform/devices/LibFtdiPort.h"
#include "platform/ipc/SharedSection.h"
#include "platform/net/TcpSocket.h"
#include "tests/kvrhost/support/FakeFtdiPort.h"
#include "tests/kvrhost/support/HostFakes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace kvrtest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// The fake adapter, the device under test and the expected "open FT123" calls have to agree on
// this serial.
const std::string kSerial = "FT123";

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The same seed gives the same bytes, so a failing transfer can be repeated. Different seeds for
// the two directions make mixed-up streams show in the comparison.
Bytes randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Waits up to 20 s for the condition.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns at once. It runs
    // on the caller's thread, while the host works on another.
    while (!condition()) {
        if (clock.elapsed() > 20000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Receives exactly `count` bytes, or what came within 20 s.
Bytes receiveBytes(platform::net::TcpSocket& client, std::size_t count) {
    Bytes got(count);
    std::size_t have = 0;
    QElapsedTimer clock;
    clock.start();
    while (have < count && clock.elapsed() < 20000) {
        // The short wait brings the loop back to its own clock. A timeout is no reason to stop
        // here; Closed and Error are.
        const platform::net::IoResult r = client.receive(got.data() + have, count - have, 100);
        if (r.status == platform::net::IoResult::Closed || r.status == platform::net::IoResult::Error)
            break;
        have += r.bytes;
    }
    // Cutting the buffer to what came makes a short transfer differ in size from the expected
    // bytes, instead of matching against zeros left at the end.
    got.resize(have);
    return got;
}

// Just a timeout counts as true. A connection that was closed or broke gives false, so this also
// shows that the client is still connected.
bool nothingMoreArrives(platform::net::TcpSocket& client) {
    std::uint8_t byte = 0;
    return client.receive(&byte, 1, 200).status == platform::net::IoResult::Timeout;
}

// Sends a set-name request as the manager does.
void requestName(HWND host, const std::u16string& name) {
    std::uint32_t number = 0;
    // The name travels in a numbered shared section and the message carries the number alone. The
    // name is copied without a length check, so it has to fit kSetNameRequestSize; an empty one
    // copies nothing.
    auto section =
        platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), kSetNameRequestSize, &number);
    std::memcpy(section.Data(), name.data(), name.size() * 2);
    // SendMessage returns after the host has handled the message, so the local section still
    // exists while the host looks it up. A posted message could arrive after the section is gone.
    SendMessage(host, GetHostMessages().setName, 0, number);
}

// Drives the device directly, without a host run. The adapter is declared before the device
// because the device's initialiser takes it.
class FtdiOpen : public ::testing::Test {
protected:
    std::shared_ptr<FakeFtdiAdapter> adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
    TestFtdiDevice device{QString::fromStdString(kSerial), {}, {}, adapter};
};

TEST_F(FtdiOpen, SetsTheLineUpInOrderWithOneRetryAfterAFailedStep) {
    const Strings setup = {"open FT123", "reset", "latency 9", "purge", "baud 115200", "timeouts 100 200"};
    auto concat = [](std::initializer_list<Strings> parts) {
        Strings all;
        for (const Strings& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The failing step is itself recorded. With "baud" failing once the list holds five calls up
    // to "baud 115200", one "close" and then the six of a full set-up, 12 in all. Two failures of
    // "reset" use up both tries, and the list ends with the second "close".
    const struct {
        const char* name;
        std::string failing;
        int failures;
        bool opens;
        Strings calls;
    } cases[] = {
        {"every step succeeds", {}, 0, true, setup},
        {"a step fails once: closed, opened again", "baud", 1, true,
         concat({{"open FT123", "reset", "latency 9", "purge", "baud 115200", "close"}, setup})},
        {"a step fails twice: no third try",
         "reset",
         2,
         false,
         {"open FT123", "reset", "close", "open FT123", "reset", "close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same device serves all rows. Closing it before the calls are cleared keeps the
        // "close" of the previous row out of this row's list.
        device.Close();
        adapter->ClearCalls();
        if (c.failures)
            adapter->Fail(c.failing, c.failures);
        EXPECT_EQ(device.Open(QString::fromStdString(kSerial), 5000), c.opens);
        EXPECT_EQ(adapter->Calls(), c.calls);
    }
}

TEST_F(FtdiOpen, AnAdapterThatIsNotThereFailsWhenTheTimeIsOver) {
    adapter->Unplug();
    // The limit of 5000 ms divided by 1000 ms for a failed open gives the five tries expected
    // below, with no sixth.
    EXPECT_FALSE(device.Open(QString::fromStdString(kSerial), 5000));
    EXPECT_EQ(adapter->Calls(), Strings(5, "open FT123")); // 1000 ms of the adapter's clock each
    EXPECT_TRUE(device.IsDeviceBusy());                    // a failed open stays "opening"
    EXPECT_FALSE(device.Open(QStringLiteral("OTHER"), 0));
}

TEST(FtdiDescription, ReplacesTheDescriptionOnlyCutTo63BytesAndCyclesThePort) {
    // The limit of 63 counts bytes of ANSI text. The third name has seven characters and becomes
    // seven bytes, with 0xF6 and 0x80 for the two outside ASCII; as UTF-8 it would take ten.
    const struct {
        const char* name;
        QString newName;
        std::string failing;
        bool written;
        std::string description;
        Strings calls;
    } cases[] = {
        {"a plain name", QStringLiteral("Ward 3"), {}, true, "Ward 3", {"eeread", "program", "cycle"}},
        {"70 bytes are cut to 63",
         QString(70, u'x'),
         {},
         true,
         std::string(63, 'x'),
         {"eeread", "program", "cycle"}},
        {"ANSI bytes",
         QStringLiteral("Bj\u00f6rk \u20ac"),
         {},
         true,
         "Bj\xf6rk \x80",
         {"eeread", "program", "cycle"}},
        {"a failed read writes nothing", QStringLiteral("N"), "eeread", false, "Recorder", {"eeread"}},
        {"a failed program", QStringLiteral("N"), "program", false, "Recorder", {"eeread", "program"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new adapter for each row, so that neither a description written nor a failure armed by
        // one row reaches the next.
        auto adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        FakeFtdiPort port(adapter);
        ASSERT_TRUE(port.OpenBySerial(kSerial));
        // WriteDescription works on a port that is already open; clearing here leaves its own
        // calls alone in the list.
        adapter->ClearCalls();
        if (!c.failing.empty())
            adapter->Fail(c.failing);
        EXPECT_EQ(CFtdiDevice::WriteDescription(port, c.newName), c.written);
        const platform::devices::FtdiEepromStrings eeprom = adapter->Eeprom();
        EXPECT_EQ(eeprom.description, c.description);
        EXPECT_EQ(std::strlen(eeprom.description.c_str()), c.description.size()); // zero-terminated there
        EXPECT_EQ(eeprom.manufacturer, "Maker");
        EXPECT_EQ(eeprom.serial, kSerial);
        EXPECT_EQ(adapter->Calls(), c.calls);
    }
}

// A host run on the fake adapter. The scenario runs on a thread of its own
// once READY has come, with a client connected unless told otherwise; it
// ends the run itself (WM_DESTROY) or lets the worker end it.
class FtdiHost : public ::testing::Test {
protected:
    using Scenario = std::function<void(HWND host, platform::net::TcpSocket& client)>;

    // RunHost keeps the calling thread until the run is over, so the scenario is started from the
    // notice hook on a second thread. The result is returned after that thread has been joined,
    // which lets a test read what its scenario stored in local variables.
    HostRunResult run(const Scenario& scenario, bool connectFirst = true) {
        std::thread scenarioThread;
        std::atomic<bool> done{false};
        manager.afterNotice([&](const Notice& n) {
            if (n.message != messages.ready)
                return;
            const auto host = reinterpret_cast<HWND>(n.wParam);
            const auto port = static_cast<std::uint16_t>(TextOf(n, 160, 6).toUInt());
            // The host handle and the port are locals of the hook, which returns while this thread
            // is still running, so they are captured by value. The other captures belong to run()
            // or the fixture.
            scenarioThread = std::thread([&, host, port] {
                // Set before anything connects, because connectAndWaitUntilRelaying() reads it,
                // also when a scenario calls that itself.
                listeningPort = port;
                if (connectFirst)
                    connectAndWaitUntilRelaying(client);
                scenario(host, client);
                done = true;
            });
        });
        // The manager's handle passes through the same decimal text as on a real command line.
        // "FT123" has no device prefix, so the host takes the FTDI path.
        HostCommandLine line =
            ParseHostCommandLine({QString::number(reinterpret_cast<std::uintptr_t>(manager.handle())),
                                  QString::fromStdString(kSerial)});
        const HostRunResult result = RunHost(line, [this](const HostCommandLine& l) {
            return std::make_unique<TestFtdiDevice>(l.idForDevice, l.address, l.port, adapter);
        });
        // Has to come before the join: the scenario with the closed client feeds the adapter until
        // it sees this flag, and the join would wait for it without end.
        runEnded = true;
        // The thread was not started if READY did not come, as in the test that stops during the
        // open. Joining such a thread would throw.
        if (scenarioThread.joinable())
            scenarioThread.join();
        return result;
    }
    std::vector<Notice> of(UINT message) const { return NoticesOf(manager, message); }
    // Connects, then sends one byte and waits until it reached the adapter:
    // the worker has accepted the client and relays. The calls and written
    // bytes so far are forgotten.
    void connectAndWaitUntilRelaying(platform::net::TcpSocket& c) {
        c.connect(QStringLiteral("127.0.0.1"), listeningPort, 5000);
        c.send("!", 1, 1000);
        // The wait is for exactly one byte, so nothing may have been written to this adapter
        // before.
        EXPECT_TRUE(waitFor([this] { return adapter->WrittenCount() == 1; }));
        // Later waits compare the written count with the size of their own data, so the "!" must
        // not stay in it.
        adapter->ClearWritten();
        adapter->ClearCalls();
    }
    // Posting returns at once, so the scenario can finish while the host is still shutting down.
    static void end(HWND host) { PostMessage(host, WM_DESTROY); }
    // The start is an earlier size of the call list, so that calls from the first opening do not
    // count. If the list has been cleared since and is shorter, say 6 against 4 calls, the start
    // is pulled back to the end and the answer is false.
    bool calledAfter(std::size_t from, const std::string& call) const {
        const Strings calls = adapter->Calls();
        return std::find(calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())),
                         calls.end(), call) != calls.end();
    }

    // The order of these members matters: the folder's path initialises the variable, and the
    // variable is set before the manager is created.
    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    TestManager manager;
    const HostMessages& messages = GetHostMessages();
    std::shared_ptr<FakeFtdiAdapter> adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
    platform::net::TcpSocket client;
    std::uint16_t listeningPort = 0;
    // Written by the test's thread and read by the scenario's, hence atomic.
    std::atomic<bool> runEnded{false};
};

TEST_F(FtdiHost, RelayEdgeCases) {
    const struct {
        const char* name;
        // How far a failed open moves the adapter's clock. With 0 the time limit is not reached
        // however many tries fail, so the host goes on looking until the adapter is back; with
        // 1000 it gives up after a few.
        std::uint64_t msPerFailedOpen;
        bool connectFirst;
        Scenario scenario;
        int exitCode;
        int closeReason; // 0: no CLOSE
    } cases[] = {
        {"bytes sent before the client connected never reach it", 1000, false,
         [this](HWND host, platform::net::TcpSocket& c) {
             adapter->Feed(bytesOf("early"));
             EXPECT_TRUE(waitFor([this] { return adapter->Pending() == 0; })); // purged while waiting
             connectAndWaitUntilRelaying(c);
             adapter->Feed(bytesOf("late"));
             EXPECT_EQ(receiveBytes(c, 4), bytesOf("late"));
             EXPECT_TRUE(nothingMoreArrives(c));
             end(host);
         },
         0, 0},
        {"unplugged and back with the same serial: the relay goes on", 0, true,
         [this](HWND host, platform::net::TcpSocket& c) {
             adapter->Feed(bytesOf("one"));
             EXPECT_EQ(receiveBytes(c, 3), bytesOf("one"));
             const std::size_t before = adapter->Calls().size();
             adapter->Unplug();
             // Waiting for an open attempt makes sure that the host has noticed the loss before
             // the adapter returns.
             EXPECT_TRUE(waitFor([&] { return calledAfter(before, "open FT123"); }));
             adapter->PlugIn();
             // The timeouts are the last step of the set-up. Bytes fed before that could be thrown
             // away by its purge.
             EXPECT_TRUE(waitFor([&] { return calledAfter(before, "timeouts 100 200"); }));
             adapter->Feed(bytesOf("two"));
             EXPECT_EQ(receiveBytes(c, 3), bytesOf("two"));
             const std::string sent = "to the recorder";
             c.send(sent.data(), sent.size(), 1000);
             // The relay has carried data towards the client alone since the count was cleared, so
             // the 15 bytes of this text are the whole count.
             EXPECT_TRUE(waitFor([&] { return adapter->WrittenCount() == sent.size(); }));
             EXPECT_EQ(adapter->Written(), bytesOf(sent));
             end(host);
         },
         0, 0},
        {"unplugged for good: CLOSE with reason 3", 1000, true,
         [this](HWND, platform::net::TcpSocket&) { adapter->Unplug(); }, 3, 3},
        {"a failed write to the adapter reopens it and the relay goes on", 1000, true,
         [this](HWND host, platform::net::TcpSocket& c) {
             const std::size_t before = adapter->Calls().size();
             adapter->Fail("write");
             c.send("lost", 4, 1000);
             EXPECT_TRUE(waitFor([&] { return calledAfter(before, "timeouts 100 200"); }));
             c.send("kept", 4, 1000);
             EXPECT_TRUE(waitFor([&] { return adapter->WrittenCount() == 4; }));
             // The bytes of the failed write are dropped, not repeated. "lost" and "kept" are both
             // four bytes long, so the count alone could not tell which of them arrived.
             EXPECT_EQ(adapter->Written(), bytesOf("kept"));
             end(host);
         },
         0, 0},
        {"a client gone: the adapter's data goes to it until a send fails, reason 4", 1000, true,
         [this](HWND, platform::net::TcpSocket& c) {
             c.close();
             // One send is not enough: TCP can accept data for a peer that has already closed, and
             // the error shows on a later send. Feeding therefore goes on until the run has ended.
             while (!runEnded) {
                 adapter->Feed(Bytes(1024, 0x55));
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             }
         },
         4, 4},
        {"an empty name is recorded, fails in the worker and the relay goes on", 1000, true,
         [this](HWND host, platform::net::TcpSocket& c) {
             requestName(host, u"");
             // The data after the request shows that the worker is still relaying once the empty
             // name has been turned down.
             adapter->Feed(bytesOf("still"));
             EXPECT_EQ(receiveBytes(c, 5), bytesOf("still"));
             EXPECT_EQ(adapter->Programs(), 0);
             end(host);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        adapter->msPerFailedOpen = c.msPerFailedOpen;
        client.close();
        runEnded = false;
        // The manager collects notices over all rows, so those of earlier runs are cut off below.
        const std::size_t before = manager.notices().size();
        EXPECT_EQ(run(c.scenario, c.connectFirst).exitCode, c.exitCode);
        std::vector<Notice> notices = manager.notices();
        notices.erase(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices[0].message, messages.ready);
        EXPECT_EQ(notices.size(), c.closeReason ? 2u : 1u);
        // The size is asked again because EXPECT_EQ does not stop the test, and notices[1] must
        // exist before it is read.
        if (c.closeReason && notices.size() == 2) {
            EXPECT_EQ(notices[1].message, messages.close);
            EXPECT_EQ(ReasonOf(notices[1]), static_cast<std::uint32_t>(c.closeReason));
        }
    }
    // Looks at the notices of all rows together: the one with the empty name sent no result
    // either.
    EXPECT_TRUE(of(messages.setNameResult).empty());
}

TEST_F(FtdiHost, ARenameProgramsTheEepromCyclesReopensAndAnswers) {
    adapter->SetEeprom({"Maker", "Old name", kSerial});
    run([this](HWND host, platform::net::TcpSocket&) {
        requestName(host, u"Ward 7");
        // The run may end once the result is there; ending it right after the request could stop
        // the worker before the rename.
        EXPECT_TRUE(waitFor([this] { return !of(messages.setNameResult).empty(); }));
        end(host);
    });
    const std::vector<Notice> results = of(messages.setNameResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(TextOf(results[0], 0, 64), QStringLiteral("Ward 7"));
    const platform::devices::FtdiEepromStrings eeprom = adapter->Eeprom();
    EXPECT_EQ(eeprom.description, "Ward 7");
    EXPECT_EQ(eeprom.manufacturer, "Maker");
    EXPECT_EQ(eeprom.serial, kSerial);
    const Strings calls = adapter->Calls();
    // The list starts at "eeread" because the calls of the first opening were cleared when the
    // client connected. The comparison stops at "purge", and what follows is left open.
    const Strings expected = {"eeread",     "program", "cycle",     "close",
                              "open FT123", "reset",   "latency 9", "purge"};
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(Strings(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(FtdiHost, AFailedProgramStepSendsNoResultAndTheRelayGoesOn) {
    // Can be armed before the run, since opening the adapter does not call "program"; the failure
    // waits for the rename.
    adapter->Fail("program");
    run([this](HWND host, platform::net::TcpSocket& c) {
        requestName(host, u"Ward 7");
        // Without this wait the bytes below could be relayed before the failure and would say
        // nothing about the time after it.
        EXPECT_TRUE(waitFor([this] { return calledAfter(0, "program"); }));
        adapter->Feed(bytesOf("on"));
        EXPECT_EQ(receiveBytes(c, 2), bytesOf("on"));
        end(host);
    });
    EXPECT_TRUE(of(messages.setNameResult).empty());
    EXPECT_EQ(adapter->Eeprom().description, "Recorder");
}

TEST_F(FtdiHost, AMegabyteEachWayAtOnceArrivesCompleteAndInOrder) {
    // Has to be a multiple of the 4096-byte blocks fed below, or the last block would reach past
    // the end of the vector. Here it makes 256 blocks.
    constexpr std::size_t kSize = 1 << 20;
    const Bytes toClient = randomBytes(kSize, 1);
    const Bytes toRecorder = randomBytes(kSize, 2);
    Bytes received;
    run([&](HWND host, platform::net::TcpSocket& c) {
        std::thread recorder([&] {
            for (std::size_t at = 0; at < kSize; at += 4096) {
                // Holds the backlog in the adapter down: a block is added at 16384 waiting bytes
                // or fewer, so at most 20480 are waiting.
                while (adapter->Pending() > 16384)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                adapter->Feed(Bytes(toClient.begin() + static_cast<std::ptrdiff_t>(at),
                                    toClient.begin() + static_cast<std::ptrdiff_t>(at + 4096)));
            }
        });
        std::thread sender([&] { c.send(toRecorder.data(), toRecorder.size(), 20000); });
        received = receiveBytes(c, kSize);
        recorder.join();
        sender.join();
        // The end of the client's send means that the socket took the bytes, not that they reached
        // the adapter. Ending the run now could cut off the tail.
        EXPECT_TRUE(waitFor([&] { return adapter->WrittenCount() == kSize; }));
        end(host);
    });
    EXPECT_TRUE(received == toClient);
    EXPECT_TRUE(adapter->Written() == toRecorder);
}

TEST_F(FtdiHost, AFloodingClientStillGetsTheRecordersStream) {
    // The adapter goes on counting but stores nothing, so the flood does not pile up in memory;
    // the last two checks rely on both.
    adapter->KeepWritten(false);
    const Bytes stream = randomBytes(64 * 1024, 3);
    Bytes received;
    run([&](HWND host, platform::net::TcpSocket& c) {
        std::atomic<bool> flooding{true};
        std::thread flood([&] {
            const Bytes chunk(65536, 0xAA);
            // The short time limit brings the loop back to the flag even when the connection takes
            // no more data.
            while (flooding)
                c.send(chunk.data(), chunk.size(), 50);
        });
        for (std::size_t at = 0; at < stream.size(); at += 1024) {
            adapter->Feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                stream.begin() + static_cast<std::ptrdiff_t>(at + 1024)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The flood goes on while the stream is received. The flag falls afterwards and before the
        // join, which would otherwise not return.
        received = receiveBytes(c, stream.size());
        flooding = false;
        flood.join();
        end(host);
    });
    EXPECT_TRUE(received == stream);
    EXPECT_GT(adapter->WrittenCount(), 0u);
    EXPECT_EQ(adapter->Written().size(), 0u);
}

TEST_F(FtdiHost, AStopDuringAnOpenEndsItQuietly) {
    adapter->Unplug();
    adapter->msPerFailedOpen = 0; // the open would wait for ever
    // Started before run(), which blocks. READY does not come while the adapter is missing, so no
    // scenario thread can end this run, and the window is taken from the host object.
    std::thread stopper([this] {
        // Three recorded calls show that the host is in the middle of its tries, not before them.
        EXPECT_TRUE(waitFor([this] { return adapter->Calls().size() >= 3; }));
        PostMessage(Host().m_hMainWnd, WM_DESTROY);
    });
    EXPECT_EQ(run([](HWND, platform::net::TcpSocket&) {}).exitCode, 0);
    stopper.join();
    EXPECT_TRUE(manager.notices().empty());
}

// Runs against a real adapter when KVR_FTDI_SERIAL names one.
TEST(FtdiRealAdapter, OpensSetsUpAndQueriesTheQueue) {
    const char* serial = std::getenv("KVR_FTDI_SERIAL");
    // A variable that is set but empty counts as not set.
    if (!serial || !*serial)
        GTEST_SKIP() << "no adapter: set KVR_FTDI_SERIAL to the serial number of an FTDI adapter to run this";
    platform::devices::LibFtdiPort port;
    ASSERT_TRUE(port.OpenBySerial(serial));
    EXPECT_TRUE(CFtdiDevice::SetUpAdapter(port));
    std::size_t waiting = 0;
    EXPECT_TRUE(port.GetQueueStatus(&waiting));
    platform::devices::FtdiEepromStrings strings;
    EXPECT_TRUE(port.ReadEeprom(&strings));
    EXPECT_EQ(strings.serial, serial);
    port.Close();
}

} // namespace
} // namespace kvrtest
