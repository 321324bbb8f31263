// The HID device in a host run on the fake HID recorder, with the test
// manager and a loopback client on a thread of its own.
#include "kvrhost/HidDevice.h"
#include "KVRSDK/KVRProcessor.h"
#include "KVRSDK/RecorderKeys.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostRun.h"
#include "platform/ipc/SharedSection.h"
#include "platform/net/TcpSocket.h"
#include "tests/kvrhost/support/HostFakes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/recorder/FakeHidRecorder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace kvrtest {
namespace {

// This bounds each single socket call, not a whole test: receivePackets starts a fresh ten-second
// wait for each receive it makes.
constexpr int kClientTimeoutMs = 10000;

// The members are built in declaration order, so the temporary runtime directory is in place
// before the manager's thread starts, and it is removed after that thread has ended. Three threads
// take part in a run with a client: the host on the test's thread, the manager on its own, and the
// client thread that run() starts from the manager's.
class HidHost : public ::testing::Test {
protected:
    // What the client thread does once the host is READY.
    using ClientWork = std::function<void(platform::net::TcpSocket& client)>;

    // Runs one host to its end on the calling thread and returns its result. The client thread is
    // started from the manager's READY action and ends the run by posting WM_DESTROY. Without
    // `work` no client connects, so the host has to end by itself, as it does in the failure
    // cases.
    HostRunResult run(ClientWork work = {}) {
        // The manager's window handle travels as decimal text. The id "hid_SN_0001" reaches the
        // recorder as the serial "SN 0001", which the first test checks.
        const HostCommandLine line =
            ParseHostCommandLine({QString::number(reinterpret_cast<std::uintptr_t>(manager.handle())),
                                  QStringLiteral("hid_SN_0001")});
        std::thread client;
        // The action runs on the manager's thread once the notice has been answered, and it holds
        // references to locals of run(), so it must not outlive this call.
        manager.afterNotice([&](const Notice& n) {
            // The test's hook comes before the client thread is started, so a rename sent from it
            // reaches the host while no client is connected yet.
            if (onNotice)
                onNotice(n);
            // Assigning to a thread that is still joinable would terminate the program, hence the
            // joinable() check. The notice is captured by value because the reference `n` ends
            // with the action, while the thread still needs the window handle.
            if (n.message == messages.ready && work && !client.joinable())
                client = std::thread([this, &work, n] {
                    // READY carries the port as text at byte 160: "50123" there becomes port
                    // 50123.
                    socket.connect(QStringLiteral("127.0.0.1"),
                                   static_cast<std::uint16_t>(TextOf(n, 160, 6).toUInt()), kClientTimeoutMs);
                    work(socket);
                    // Ends the run: the host window goes. The socket stays
                    // open until the run is over, so that the worker's
                    // sends never fail before.
                    ::PostMessage(reinterpret_cast<HWND>(n.wParam), WM_DESTROY, 0, 0);
                });
        });
        // Blocks until the host's message loop has ended; until then the notices are handled on
        // the manager's thread.
        const HostRunResult result = RunHost(line, [this](const HostCommandLine& l) {
            return std::make_unique<CHidDevice>(l.idForDevice, l.address, l.port, recorder.Opener());
        });
        // `work` writes to locals of the test, so the thread must be finished before the test
        // reads them. A run without READY or without work never started one.
        if (client.joinable())
            client.join();
        socket.close();
        // Drops the action before the locals it refers to go out of scope.
        manager.afterNotice({});
        return result;
    }
    // Filters a snapshot in order of arrival, so back() is the latest. Notices pile up over all
    // runs of a test, which is why the table tests compare against a count taken before each run.
    std::vector<Notice> of(UINT message) const {
        std::vector<Notice> found;
        for (const Notice& n : manager.notices())
            if (n.message == message)
                found.push_back(n);
        return found;
    }
    // The next `count` packets from the host; fewer when it stops sending.
    static std::vector<std::uint8_t> receivePackets(platform::net::TcpSocket& client, int count) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kHidPacketSize);
        std::size_t got = 0;
        // TCP keeps no packet borders: one receive may bring part of a packet or several at once,
        // so the bytes are gathered until the buffer is full.
        while (got < bytes.size()) {
            const platform::net::IoResult r =
                client.receive(bytes.data() + got, bytes.size() - got, kClientTimeoutMs);
            // A failure, a timeout or an orderly close (zero bytes) ends the loop, and the resize
            // below keeps what had arrived. Callers divide by kHidPacketSize, so a packet cut
            // short does not count.
            if (!r.ok() || r.bytes == 0)
                break;
            got += r.bytes;
        }
        bytes.resize(got);
        return bytes;
    }

    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    TestManager manager;
    const HostMessages& messages = GetHostMessages();
    // One recorder serves all runs of a test, so its script must be set again for each case and
    // its open count compared with an earlier value.
    FakeHidRecorder recorder;
    // Called on the manager's thread by the action in run(). It stays set after a run, so the
    // table tests assign it anew for each case.
    std::function<void(const Notice&)> onNotice;
    platform::net::TcpSocket socket; // the client's
};

TEST_F(HidHost, RelaysWholeStreamPacketsThatDecodeBackToTheSamples) {
    std::vector<std::uint8_t> received;
    const HostRunResult result = run([&](platform::net::TcpSocket& client) {
        const char hello[] = "bytes the host must never read";
        // These bytes travel towards the host; the check of the recorder's requests at the end
        // shows that none was passed on.
        client.send(hello, sizeof hello, kClientTimeoutMs);
        received = receivePackets(client, 12);
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(of(messages.close).empty());
    EXPECT_EQ(recorder.lastSerial(), L"SN 0001");
    ASSERT_EQ(received.size(), 12 * kHidPacketSize);
    // Each packet is checked at its own offset, so a stream that began in the middle of a packet
    // or lost a byte would fail here.
    for (std::size_t at = 0; at < received.size(); at += kHidPacketSize) {
        KVRHidPacket packet{};
        std::copy_n(received.begin() + static_cast<std::ptrdiff_t>(at), kHidPacketSize, packet.begin());
        EXPECT_TRUE(CheckReply(packet)) << at;
        EXPECT_EQ(HidCode(packet), kHidCodeDataBlock);
    }
    CKVRProcessor decoder(14, 3, BuiltInRecorderKeys());
    std::vector<std::uint16_t> samples;
    decoder.Decode(received.data(), static_cast<int>(received.size()), samples);
    std::vector<std::uint16_t> sent = recorder.samplesSent();
    // The relay goes on until the window is destroyed, so the recorder may have sent more than the
    // client read. Only the common beginning is compared, and without this check the resize could
    // pad `sent` with zeros.
    ASSERT_GE(sent.size(), samples.size());
    sent.resize(samples.size());
    // Each data packet yields 22 samples, so twelve packets give 264.
    EXPECT_EQ(samples.size(), 12u * 22u);
    EXPECT_EQ(samples, sent);
    // The recorder saw the name read, polls and data reads only: nothing of
    // the client's bytes.
    const std::vector<KVRHidPacket> requests = recorder.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), BuildReadRequest(kHidCodeName));
    for (const KVRHidPacket& r : requests)
        EXPECT_TRUE(r == BuildReadRequest(kHidCodeText) || r == BuildReadRequest(kHidCodeName) ||
                    r == BuildReadRequest(kHidCodeDataBlock));
}

TEST_F(HidHost, RecorderFailuresBeforeTheRelayCloseWithReason3) {
    const struct {
        const char* name;
        int opensToFail;
        bool silent;
        bool unplugAtReady;
        size_t readies;
    } cases[] = {
        {"both opens fail", 2, false, false, 0},
        {"the name read is not answered", 0, true, false, 0},
        {"the recorder is unplugged while no client is connected", 0, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected number of notices is relative to this: 0 + 1 when the host fails before
        // READY, 1 + 1 when the recorder is unplugged after it.
        const size_t before = manager.notices().size();
        recorder.opensToFail = c.opensToFail;
        recorder.silent = c.silent;
        recorder.unplugged = false;
        // Unplugging waits for READY, because the host must first have opened the recorder and
        // read its name.
        onNotice = [&](const Notice& n) {
            if (n.message == messages.ready && c.unplugAtReady)
                recorder.unplugged = true;
        };
        EXPECT_EQ(run().exitCode, 3);
        const std::vector<Notice> notices = manager.notices();
        ASSERT_EQ(notices.size(), before + c.readies + 1);
        EXPECT_EQ(notices.back().message, messages.close);
        EXPECT_EQ(ReasonOf(notices.back()), 3u);
    }
}

TEST_F(HidHost, ARecorderThatStopsAnsweringIsReopenedOnceAfterThePause) {
    const struct {
        const char* name;
        bool reopenFails;
        size_t packets;
    } cases[] = {
        {"the reopen succeeds: the relay goes on", false, 6},
        {"the reopen fails: CLOSE with reason 3", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case: the first three data reads are answered, then the recorder
        // falls silent and the reopen becomes due.
        recorder.dataAnswersBeforeSilence = 3;
        const size_t before = manager.notices().size();
        const int opensBefore = recorder.opens();
        size_t packets = 0;
        const HostRunResult result = run([&](platform::net::TcpSocket& client) {
            packets = receivePackets(client, 3).size() / kHidPacketSize;
            // Set only after three packets have arrived, so that the first open has long succeeded
            // and the failure hits the reopen.
            if (c.reopenFails)
                recorder.opensToFail = 1; // the reopen comes a second later
            packets += receivePackets(client, 3).size() / kHidPacketSize;
        });
        // (After a failed reopen the run ends with the host's CLOSE or with
        // the client's WM_DESTROY, whichever comes first.)
        if (!c.reopenFails) {
            EXPECT_EQ(result.exitCode, 0);
        }
        EXPECT_EQ(packets, c.packets);
        // The open at the start and the reopen make two; a reopen that fails is counted too.
        EXPECT_EQ(recorder.opens() - opensBefore, 2);
        const std::vector<Notice> notices = manager.notices();
        size_t closes = 0;
        for (size_t k = before; k < notices.size(); ++k)
            if (notices[k].message == messages.close) {
                ++closes;
                EXPECT_EQ(ReasonOf(notices[k]), 3u) << "never the watchdog's 8";
            }
        EXPECT_EQ(closes, c.reopenFails ? 1u : 0u);
        // The failed data read cost its ten reads.
        const std::vector<int> reads = recorder.readsPerRequest();
        EXPECT_NE(std::find(reads.begin(), reads.end(), 10), reads.end());
    }
}

TEST_F(HidHost, RenamesAreNameWritesFollowedByAReopen) {
    const struct {
        const char* name;
        bool writeFails;
        size_t results;
        int opens;
    } cases[] = {
        {"a name write that succeeds", false, 1, 2},
        {"a name write that fails: no SETNAMERESULT, the relay goes on", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t resultsBefore = of(messages.setNameResult).size();
        const int opensBefore = recorder.opens();
        recorder.nameWritesFail = c.writeFails;
        // Owned by the case and not by the hook, so the section still exists after the hook has
        // returned and the worker takes up the rename.
        std::optional<platform::ipc::SharedSection> request;
        onNotice = [&](const Notice& n) {
            if (n.message != messages.ready)
                return;
            std::uint32_t number = 0;
            request = platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), 176, &number);
            // The 14 bytes are the seven UTF-16 units of the name, without a terminator.
            std::memcpy(request->Data(), u"Renamed", 14);
            ::SendMessage(reinterpret_cast<HWND>(n.wParam), messages.setName, 0, number);
        };
        size_t packets = 0;
        run([&](platform::net::TcpSocket& client) {
            // Five packets after the rename show that the relay runs in both cases, with or
            // without the reopen.
            packets = receivePackets(client, 5).size() / kHidPacketSize;
        });
        EXPECT_EQ(packets, 5u);
        const std::vector<Notice> results = of(messages.setNameResult);
        ASSERT_EQ(results.size() - resultsBefore, c.results);
        if (c.results) {
            EXPECT_EQ(TextOf(results.back(), 0, 64), QStringLiteral("Renamed"));
        }
        // One open belongs to the start; a successful rename adds the reopen, a failed one adds
        // none.
        EXPECT_EQ(recorder.opens() - opensBefore, c.opens);
        const std::vector<KVRHidPacket> requests = recorder.requests();
        EXPECT_NE(std::find(requests.begin(), requests.end(), BuildWriteNameRequest(u"Renamed")),
                  requests.end());
    }
}

// A real recorder, when one is attached: its serial in KVR_HID_RECORDER_SERIAL.
TEST(HidRecorder, ARealRecorderAnswersTheHostsCommands) {
    // An unset and an empty variable both skip the test. What follows only reads (name, poll, one
    // data block), so the attached recorder keeps its name.
    const char* serial = std::getenv("KVR_HID_RECORDER_SERIAL");
    if (!serial || !*serial)
        GTEST_SKIP() << "no HID recorder named in KVR_HID_RECORDER_SERIAL";
    CHidCommandHelper helper;
    ASSERT_TRUE(helper.Open(QString::fromLocal8Bit(serial)));
    QString text;
    EXPECT_TRUE(helper.ReadName(text));
    EXPECT_TRUE(helper.Poll(text));
    KVRHidPacket block{};
    EXPECT_TRUE(helper.ReadData(block));
    EXPECT_TRUE(CheckReply(block));
    helper.Close();
}

} // namespace
} // namespace kvrtest
