// The FTDI device on a scripted adapter: its open and line set-up, its
// relay between the adapter and a real loopback client under a host run
// with the test manager, and the rename through the adapter's EEPROM.
#include "kvrhost/FtdiDevice.h"
#include "kvrhost/HostState.h"
#include "platform/devices/LibFtdiPort.h"
#include "platform/net/TcpSocket.h"
#include "tests/kvrhost/RelayHostTest.h"
#include "tests/kvrhost/support/FakeFtdiPort.h"
#include "tests/kvrhost/support/HostFakes.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace kvrtest {
namespace {

using Strings = std::vector<std::string>;

const std::string kSerial = "FT123";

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
    EXPECT_FALSE(device.Open(QString::fromStdString(kSerial), 5000));
    EXPECT_EQ(adapter->Calls(), Strings(5, "open FT123")); // 1000 ms of the adapter's clock each
    EXPECT_TRUE(device.IsDeviceBusy());                    // a failed open stays "opening"
    EXPECT_FALSE(device.Open(QStringLiteral("OTHER"), 0));
}

TEST(FtdiDescription, ReplacesTheDescriptionOnlyCutTo63BytesAndCyclesThePort) {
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
        auto adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        FakeFtdiPort port(adapter);
        ASSERT_TRUE(port.OpenBySerial(kSerial));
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

// A host run on the fake adapter.
class FtdiHost : public RelayHostTest {
protected:
    QString deviceId() const override { return QString::fromStdString(kSerial); }
    std::unique_ptr<CDevice> makeDevice(const HostCommandLine& l) override {
        return std::make_unique<TestFtdiDevice>(l.idForDevice, l.address, l.port, adapter);
    }
    bool relayedOneByte() override {
        if (adapter->WrittenCount() != 1)
            return false;
        adapter->ClearWritten();
        adapter->ClearCalls();
        return true;
    }
    bool calledAfter(std::size_t from, const std::string& call) const {
        const Strings calls = adapter->Calls();
        return std::find(calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())),
                         calls.end(), call) != calls.end();
    }

    std::shared_ptr<FakeFtdiAdapter> adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
};

TEST_F(FtdiHost, RelayEdgeCases) {
    const struct {
        const char* name;
        std::uint64_t msPerFailedOpen;
        bool connectFirst;
        Scenario scenario;
        int exitCode;
        int closeReason; // 0: no CLOSE
    } cases[] = {
        {"bytes sent before the client connected never reach it", 1000, false,
         [this](HWND host, platform::net::TcpSocket& c) {
             adapter->Feed(BytesOf("early"));
             EXPECT_TRUE(WaitFor([this] { return adapter->Pending() == 0; })); // purged while waiting
             connectAndWaitUntilRelaying(c);
             adapter->Feed(BytesOf("late"));
             EXPECT_EQ(ReceiveBytes(c, 4), BytesOf("late"));
             EXPECT_TRUE(NothingMoreArrives(c));
             end(host);
         },
         0, 0},
        {"unplugged and back with the same serial: the relay goes on", 0, true,
         [this](HWND host, platform::net::TcpSocket& c) {
             adapter->Feed(BytesOf("one"));
             EXPECT_EQ(ReceiveBytes(c, 3), BytesOf("one"));
             const std::size_t before = adapter->Calls().size();
             adapter->Unplug();
             EXPECT_TRUE(WaitFor([&] { return calledAfter(before, "open FT123"); }));
             adapter->PlugIn();
             EXPECT_TRUE(WaitFor([&] { return calledAfter(before, "timeouts 100 200"); }));
             adapter->Feed(BytesOf("two"));
             EXPECT_EQ(ReceiveBytes(c, 3), BytesOf("two"));
             const std::string sent = "to the recorder";
             c.send(sent.data(), sent.size(), 1000);
             EXPECT_TRUE(WaitFor([&] { return adapter->WrittenCount() == sent.size(); }));
             EXPECT_EQ(adapter->Written(), BytesOf(sent));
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
             EXPECT_TRUE(WaitFor([&] { return calledAfter(before, "timeouts 100 200"); }));
             c.send("kept", 4, 1000);
             EXPECT_TRUE(WaitFor([&] { return adapter->WrittenCount() == 4; }));
             EXPECT_EQ(adapter->Written(), BytesOf("kept"));
             end(host);
         },
         0, 0},
        {"a client gone: the adapter's data goes to it until a send fails, reason 4", 1000, true,
         [this](HWND, platform::net::TcpSocket& c) {
             c.close();
             while (!runEnded) {
                 adapter->Feed(Bytes(1024, 0x55));
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             }
         },
         4, 4},
        {"an empty name is recorded, fails in the worker and the relay goes on", 1000, true,
         [this](HWND host, platform::net::TcpSocket& c) {
             RequestName(host, u"");
             adapter->Feed(BytesOf("still"));
             EXPECT_EQ(ReceiveBytes(c, 5), BytesOf("still"));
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
        const std::size_t before = manager.notices().size();
        EXPECT_EQ(run(c.scenario, c.connectFirst).exitCode, c.exitCode);
        expectReadyThenClose(before, c.closeReason);
    }
    EXPECT_TRUE(of(messages.setNameResult).empty());
}

TEST_F(FtdiHost, ARenameProgramsTheEepromCyclesReopensAndAnswers) {
    adapter->SetEeprom({"Maker", "Old name", kSerial});
    run([this](HWND host, platform::net::TcpSocket&) {
        RequestName(host, u"Ward 7");
        EXPECT_TRUE(WaitFor([this] { return !of(messages.setNameResult).empty(); }));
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
    const Strings expected = {"eeread",     "program", "cycle",     "close",
                              "open FT123", "reset",   "latency 9", "purge"};
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(Strings(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(FtdiHost, AFailedProgramStepSendsNoResultAndTheRelayGoesOn) {
    adapter->Fail("program");
    run([this](HWND host, platform::net::TcpSocket& c) {
        RequestName(host, u"Ward 7");
        EXPECT_TRUE(WaitFor([this] { return calledAfter(0, "program"); }));
        adapter->Feed(BytesOf("on"));
        EXPECT_EQ(ReceiveBytes(c, 2), BytesOf("on"));
        end(host);
    });
    EXPECT_TRUE(of(messages.setNameResult).empty());
    EXPECT_EQ(adapter->Eeprom().description, "Recorder");
}

TEST_F(FtdiHost, AMegabyteEachWayAtOnceArrivesCompleteAndInOrder) {
    constexpr std::size_t kSize = 1 << 20;
    const Bytes toClient = RandomBytes(kSize, 1);
    const Bytes toRecorder = RandomBytes(kSize, 2);
    Bytes received;
    run([&](HWND host, platform::net::TcpSocket& c) {
        std::thread recorder([&] {
            for (std::size_t at = 0; at < kSize; at += 4096) {
                while (adapter->Pending() > 16384)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                adapter->Feed(Bytes(toClient.begin() + static_cast<std::ptrdiff_t>(at),
                                    toClient.begin() + static_cast<std::ptrdiff_t>(at + 4096)));
            }
        });
        std::thread sender([&] { c.send(toRecorder.data(), toRecorder.size(), 20000); });
        received = ReceiveBytes(c, kSize);
        recorder.join();
        sender.join();
        EXPECT_TRUE(WaitFor([&] { return adapter->WrittenCount() == kSize; }));
        end(host);
    });
    EXPECT_TRUE(received == toClient);
    EXPECT_TRUE(adapter->Written() == toRecorder);
}

TEST_F(FtdiHost, AFloodingClientStillGetsTheRecordersStream) {
    adapter->KeepWritten(false);
    const Bytes stream = RandomBytes(64 * 1024, 3);
    Bytes received;
    run([&](HWND host, platform::net::TcpSocket& c) {
        std::atomic<bool> flooding{true};
        std::thread flood([&] {
            const Bytes chunk(65536, 0xAA);
            while (flooding)
                c.send(chunk.data(), chunk.size(), 50);
        });
        for (std::size_t at = 0; at < stream.size(); at += 1024) {
            adapter->Feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                stream.begin() + static_cast<std::ptrdiff_t>(at + 1024)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        received = ReceiveBytes(c, stream.size());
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
    std::thread stopper([this] {
        EXPECT_TRUE(WaitFor([this] { return adapter->Calls().size() >= 3; }));
        PostMessage(Host().m_hMainWnd, WM_DESTROY);
    });
    EXPECT_EQ(run([](HWND, platform::net::TcpSocket&) {}).exitCode, 0);
    stopper.join();
    EXPECT_TRUE(manager.notices().empty());
}

// Runs against a real adapter when KVR_FTDI_SERIAL names one.
TEST(FtdiRealAdapter, OpensSetsUpAndQueriesTheQueue) {
    const char* serial = std::getenv("KVR_FTDI_SERIAL");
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
