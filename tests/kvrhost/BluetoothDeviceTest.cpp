// The Bluetooth device on a fake RFCOMM link: the address the device id
// gives, the one connect attempt of an open, and its relay between the
// recorder's end of the link and a real loopback client under a host run
// with the test manager.
#include "kvrhost/BluetoothDevice.h"
#include "kvrhost/HostState.h"
#include "platform/devices/BluezRfcommLink.h"
#include "tests/kvrhost/RelayHostTest.h"
#include "tests/kvrhost/support/FakeRfcommLink.h"

#include <cstdlib>
#include <numeric>
#include <thread>

namespace kvrtest {
namespace {

// The tests drive CBluetoothDevice through a FakeRfcommLink, whose other end, a
// FakeBluetoothRecorder, they hold themselves to script failures and count connects. The first two
// tests call the device directly; the BluetoothHost tests run it under a whole host, with a client
// socket on one side and the recorder on the other. Their scenarios run once the relay is up, and
// the outcome is read from the exit code and the notices the manager received. The last test uses
// real hardware and is skipped unless it is configured.
const QString kAddress = QStringLiteral("73588229205"); // 00:11:22:33:44:55

std::string addressText(std::uint64_t address) {
    const bdaddr_t bdaddr = platform::devices::BluezRfcommLink::ToBdaddr(address);
    // ba2str writes 17 characters and a terminating zero.
    char text[18] = {};
    ba2str(&bdaddr, text);
    return text;
}

TEST(BluetoothAddress, TheDeviceIdReadAsADecimalNumberGivesTheLow48Bits) {
    const struct {
        const char* id;
        std::string address;
    } cases[] = {
        {"0", "00:00:00:00:00:00"},
        {"abc", "00:00:00:00:00:00"}, // no digits
        {"-1", "FF:FF:FF:FF:FF:FF"},
        {" 73588229205", "00:11:22:33:44:55"},
        {"281548564939861", "00:11:22:33:44:55"}, // 2^48 more: only the low 48 bits count
        {"00_11", "00:00:00:00:00:00"},           // reading stops at the first non-digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A new recorder for each case, so its address list holds just the attempt made by this
        // Open. The result of Open is not checked; only the address passed to the link matters.
        auto recorder = std::make_shared<FakeBluetoothRecorder>();
        CBluetoothDevice device(QString::fromLatin1(c.id), {}, {},
                                std::make_unique<FakeRfcommLink>(recorder));
        device.Open(QString::fromLatin1(c.id), 5000);
        ASSERT_EQ(recorder->Addresses().size(), 1u);
        EXPECT_EQ(addressText(recorder->Addresses()[0]), c.address);
    }
}

TEST(BluetoothOpen, MakesOneAttemptWhileNoLinkIsHeldAndIsBusyOnlyMeanwhile) {
    auto recorder = std::make_shared<FakeBluetoothRecorder>();
    CBluetoothDevice device(kAddress, {}, {}, std::make_unique<FakeRfcommLink>(recorder));
    // The connect count goes 1 after the failed open, 2 after the successful one, stays 2 while
    // the link is held, and reaches 3 after Close.
    recorder->connectsToFail = 1;
    EXPECT_FALSE(device.Open(kAddress, 5000));
    EXPECT_EQ(recorder->Connects(), 1);
    EXPECT_FALSE(device.IsDeviceBusy());
    EXPECT_TRUE(device.Open(kAddress, 5000));
    EXPECT_TRUE(device.Open(kAddress, 5000)); // held: no attempt
    EXPECT_EQ(recorder->Connects(), 2);
    device.Close();
    EXPECT_TRUE(device.Open(kAddress, 5000));
    EXPECT_EQ(recorder->Connects(), 3);
    // 0 means that the name was refused.
    EXPECT_EQ(device.SetName(QStringLiteral("Ward 3")), 0);
    EXPECT_FALSE(device.IsDeviceBusy()); // the refused name left nothing behind
}

// Supplies the relay fixture with a Bluetooth device. The test and the device's link share one
// recorder object, so settings such as connectsToFail take effect on the running device. Both id
// and recorder are read when a run creates its device, so a test has to change them before it
// calls run.
class BluetoothHost : public RelayHostTest {
protected:
    QString deviceId() const override { return QStringLiteral("bluetooth_") + id; }
    std::unique_ptr<CDevice> makeDevice(const HostCommandLine& l) override {
        return std::make_unique<CBluetoothDevice>(l.idForDevice, l.address, l.port,
                                                  std::make_unique<FakeRfcommLink>(recorder));
    }
    bool relayedOneByte() override {
        // Asks for the probe byte without waiting and reports false until it is there.
        if (recorder->Receive(1, 0) != BytesOf("!"))
            return false;
        // Without this, chunks from the probe would count in later comparisons of ChunksReceived.
        recorder->ClearChunks();
        return true;
    }
    // Sends one chunk from the recorder and receives it at the client.
    void passChunk(platform::net::TcpSocket& c, const Bytes& chunk) {
        // A failed ASSERT leaves only this helper; the calling scenario carries on.
        ASSERT_TRUE(recorder->Send(chunk));
        EXPECT_TRUE(ReceiveBytes(c, chunk.size()) == chunk);
    }

    QString id = kAddress;
    std::shared_ptr<FakeBluetoothRecorder> recorder = std::make_shared<FakeBluetoothRecorder>();
};

TEST_F(BluetoothHost, RelayEdgeCases) {
    const struct {
        const char* name;
        Scenario scenario;
        int closeReason; // 0: no CLOSE, the scenario ends the run
    } cases[] = {
        {"a client gone: relaying goes on while the recorder is silent, then a send to it fails, reason 4",
         [this](HWND, platform::net::TcpSocket& c) {
             c.close();
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             EXPECT_FALSE(runEnded);
             // One send is not enough: TCP usually accepts the first data for a closed peer and
             // reports the error on a later send. The loop therefore keeps sending until the host
             // has ended the run.
             while (!runEnded && recorder->Send(Bytes(1024, 0x55)))
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
         },
         4},
        {"the recorder drops the link: the next pass connects anew and the relay goes on",
         [this](HWND host, platform::net::TcpSocket& c) {
             passChunk(c, BytesOf("one"));
             recorder->DropLink();
             // The first connect opened the run, so 2 means exactly one reconnect. "two" must wait
             // for it, as the dropped link would not carry it.
             EXPECT_TRUE(WaitFor([this] { return recorder->Connects() == 2; }));
             passChunk(c, BytesOf("two"));
             c.send("up", 2, 1000);
             EXPECT_EQ(recorder->Receive(2, 5000), BytesOf("up"));
             end(host);
         },
         0},
        {"the link drops and the new connect fails: reason 3",
         [this](HWND, platform::net::TcpSocket&) {
             // Set before the drop, otherwise the device could reconnect before the failure is
             // armed.
             recorder->connectsToFail = 1;
             recorder->DropLink();
         },
         3},
        {"client bytes whose send fails are lost and never sent again after the reconnect",
         [this](HWND host, platform::net::TcpSocket& c) {
             recorder->sendsToFail = 1;
             c.send("lost", 4, 1000);
             // The failed send makes the device connect again; waiting for that ensures "kept"
             // travels over the new link. Had "lost" been repeated, it would show up in the four
             // bytes read next or in the 200 ms after them.
             EXPECT_TRUE(WaitFor([this] { return recorder->Connects() == 2; }));
             c.send("kept", 4, 1000);
             EXPECT_EQ(recorder->Receive(4, 5000), BytesOf("kept"));
             EXPECT_TRUE(recorder->Receive(1, 200).empty());
             end(host);
         },
         0},
        {"a name request is refused and the relay goes on",
         [this](HWND host, platform::net::TcpSocket& c) {
             RequestName(host, u"Ward 7");
             passChunk(c, BytesOf("still"));
             EXPECT_FALSE(Host().device->IsDeviceBusy());
             end(host);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each needs fresh counters: the scenarios wait for a
        // connect count of 2, which an old recorder would already have reached. The client and
        // runEnded are reset for the same reason.
        recorder = std::make_shared<FakeBluetoothRecorder>();
        client.close();
        runEnded = false;
        // The manager keeps the notices of earlier cases, so only those after this position belong
        // to the current run.
        const std::size_t before = manager.notices().size();
        EXPECT_EQ(run(c.scenario).exitCode, c.closeReason);
        expectReadyThenClose(before, c.closeReason);
    }
    // No case, the name request included, may produce a name result.
    EXPECT_TRUE(of(messages.setNameResult).empty());
}

TEST_F(BluetoothHost, AnIdWithoutDigitsFailsBothConnectsWithReason3) {
    id = QStringLiteral("00_11");
    EXPECT_EQ(run([](HWND, platform::net::TcpSocket&) {}).exitCode, 3);
    // Two attempts, both with address 0, since reading "00_11" stops at the underscore.
    EXPECT_EQ(recorder->Addresses(), std::vector<std::uint64_t>(2, 0));
    const std::vector<Notice> notices = manager.notices();
    // The only notice is the close: the host never reported itself ready.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, messages.close);
    EXPECT_EQ(ReasonOf(notices[0]), 3u);
}

TEST_F(BluetoothHost, ChunksReachTheClientUnchangedInTheSizesTheyArrivedUpTo4096) {
    run([this](HWND host, platform::net::TcpSocket& c) {
        const std::vector<std::size_t> sizes = {1, 100, 4095, 4096};
        for (std::size_t i = 0; i < sizes.size(); ++i)
            passChunk(c, RandomBytes(sizes[i], static_cast<unsigned>(i)));
        // Each chunk is received at the client before the next is sent, so chunks cannot merge and
        // the sizes must match one for one.
        EXPECT_EQ(recorder->ChunksReceived(), sizes);
        recorder->ClearChunks();
        // 10000 bytes need at least three reads of up to 4096, for example 4096 + 4096 + 1808.
        // They may arrive in more pieces, so only the total, the minimum count and the largest
        // size are checked.
        passChunk(c, RandomBytes(10000, 9)); // more than one buffer at once
        const std::vector<std::size_t> chunks = recorder->ChunksReceived();
        EXPECT_EQ(std::accumulate(chunks.begin(), chunks.end(), std::size_t{0}), 10000u);
        EXPECT_GE(chunks.size(), 3u);
        for (const std::size_t size : chunks)
            EXPECT_LE(size, CBluetoothDevice::kBufferSize);
        end(host);
    });
}

TEST_F(BluetoothHost, AStalledRelayStillClosesWithReason8) {
    // The scenario does not end the run itself; the stall has to outlast the host's patience so
    // that the host closes with reason 8.
    run([this](HWND, platform::net::TcpSocket&) { recorder->stallMs = 4000; });
    const std::vector<Notice> closes = of(messages.close);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(ReasonOf(closes[0]), 8u);
}

TEST_F(BluetoothHost, AStopDuringAHangingConnectEndsTheWorkerQuietly) {
    // Must be set before run, which makes the first connect.
    recorder->hangConnects = true;
    // The stop comes from a second thread because run blocks here while the connect hangs. The
    // thread waits for the first attempt, so the stop falls within it.
    std::thread stopper([this] {
        EXPECT_TRUE(WaitFor([this] { return recorder->Connects() >= 1; }));
        EXPECT_TRUE(Host().device->IsDeviceBusy()); // the watchdog is held off meanwhile
        PostMessage(Host().m_hMainWnd, WM_DESTROY);
    });
    EXPECT_EQ(run([](HWND, platform::net::TcpSocket&) {}).exitCode, 0);
    stopper.join();
    // Quietly means neither a ready nor a close notice, and no second attempt.
    EXPECT_TRUE(manager.notices().empty());
    EXPECT_EQ(recorder->Connects(), 1);
}

// Runs against a paired device offering a serial-port service when
// KVR_BT_ADDRESS gives its address as a decimal number.
TEST(BluetoothRealDevice, FindsTheChannelAndConnects) {
    const char* address = std::getenv("KVR_BT_ADDRESS");
    if (!address || !*address)
        GTEST_SKIP()
            << "no device: set KVR_BT_ADDRESS to the decimal address of a paired device with a serial "
               "port service to run this";
    platform::devices::BluezRfcommLink link;
    const std::uint64_t value = CBluetoothDevice::AddressOf(QString::fromLatin1(address));
    // Looks up the channel separately first, so a failed service search can be told from a failed
    // connect. Valid RFCOMM channels start at 1.
    EXPECT_GT(platform::devices::BluezRfcommLink::FindRfcommChannel(
                  platform::devices::BluezRfcommLink::ToBdaddr(value), [] { return false; }),
              0);
    ASSERT_TRUE(link.Connect(value, [] { return false; }));
    EXPECT_TRUE(link.IsOpen());
    link.Close();
}

} // namespace
} // namespace kvrtest
