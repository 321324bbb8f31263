// Window messages between the test process and a peer program.
#include "platform/ipc/ExportedHandles.h"
#include "platform/ipc/Frame.h"
#include "platform/ipc/PacketSocket.h"
#include "platform/ipc/RemoteSend.h"
#include "platform/process/Process.h"
#include "platform/win/RegisteredMessages.h"
#include "tests/platform/ipc/PeerFixture.h"

#include <csignal>
#include <unistd.h>

namespace kvrtest::ipc {
namespace {

using platform::ipc::RequestFrame;
namespace detail = platform::ipc::detail;

using IpcPeer = PeerFixture;

// Registering a name again returns the same id within a process, so the helper can look it up on
// each call.
LRESULT send(HWND hwnd, const QString& name, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(hwnd, RegisterWindowMessage(name), wParam, lParam);
}

TEST_F(IpcPeer, ASendIsAnsweredWhateverOrderTheNamesWereRegisteredIn) {
    const HWND peer = startServingPeer();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(platform::ipc::IsExportedHandle(peer));
    DWORD owner = 0;
    GetWindowThreadProcessId(peer, &owner);
    EXPECT_EQ(owner, static_cast<DWORD>(peers.back()));

    // The peer's id for Echo must differ from the one here. Only then does the next send prove
    // that messages are matched by name and not by number.
    EXPECT_NE(send(peer, kEchoId), static_cast<LRESULT>(RegisterWindowMessage(kEcho)));
    // The value fills the upper 32 bits and lParam is negative, so a cut or a lost sign would
    // change the sum, which ends in CDEA instead of CDEF.
    const WPARAM big = 0x1234567890ABCDEFull;
    EXPECT_EQ(send(peer, kEcho, big, -5), static_cast<LRESULT>(big - 5));
    EXPECT_EQ(send(peer, kSender), static_cast<LRESULT>(getpid()));
    // The peer's hello reached the test window from the peer's pid.
    ASSERT_EQ(window.count(kHello), 1u);
    // The count of one asserted above guarantees that this search finds an entry.
    const auto hello = std::find_if(window.received.begin(), window.received.end(),
                                    [](const auto& r) { return r.message == RegisterWindowMessage(kHello); });
    EXPECT_EQ(hello->sender, static_cast<pid_t>(peers.back()));
    // An unregistered message id and a posted message do not travel.
    EXPECT_EQ(SendMessage(peer, WM_USER + 100, 1, 2), 0);
    EXPECT_FALSE(PostMessage(peer, RegisterWindowMessage(kEcho), 1, 2));

    EXPECT_EQ(send(peer, kQuit), 1);
    // Waiting goes through exitCodeOf() because it keeps handling messages while the peer shuts
    // down.
    EXPECT_EQ(exitCodeOf(peers.back()), 0);
}

// The fixture answers Ping with twice its wParam, which is even, so the odd 41 cannot be that
// answer merely passed back. It has to come from the peer's own handler after the inner send
// returned.
TEST_F(IpcPeer, ANestedSendWhileTheReceiverWaitsInItsOwnSendDoesNotDeadlock) {
    const HWND peer = startServingPeer();
    ASSERT_NE(peer, nullptr);
    // The peer's handler sends Ping back to the test window, whose thread
    // waits in this very send.
    EXPECT_EQ(send(peer, kNested, 20), 41);
    ASSERT_EQ(window.count(kPing), 1u);
    EXPECT_EQ(window.received.back().sender, static_cast<pid_t>(peers.back()));
}

// The same peer program runs twice. Exit code 42 from the first run shows that it gets through
// without a filter, so 0 from the second can be put down to the filter. The count stays at one
// because the refused message never reaches the window procedure.
TEST_F(IpcPeer, PeersOutsideTheFilterAreRefused) {
    ASSERT_GT(startPeer(QStringLiteral("send")), 0);
    EXPECT_EQ(exitCodeOf(peers.back()), 42);
    window.SetPeerFilter(std::set<pid_t>{getpid()});
    ASSERT_GT(startPeer(QStringLiteral("send")), 0);
    EXPECT_EQ(exitCodeOf(peers.back()), 0);
    EXPECT_EQ(window.count(kEcho), 1u);
}

TEST_F(IpcPeer, APeerOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, so that the peer can become another user";
    ASSERT_GT(startPeer(QStringLiteral("send-as-nobody")), 0);
    EXPECT_EQ(exitCodeOf(peers.back()), 0);
    // No entry at all means the refusal came before the window procedure ran.
    EXPECT_EQ(window.count(kEcho), 0u);
}

TEST_F(IpcPeer, AKilledPeerIsNoWindowAndAHungOneIsAnsweredZero) {
    const HWND peer = startServingPeer();
    ASSERT_NE(peer, nullptr);
    {
        // The bound of 200 is far below the hang of 2000, so the send gives up first. The inner
        // block matters: the shorter bound ends with it, and the echo that follows may have to
        // wait until the peer's handler is done.
        platform::ipc::SendTimeoutScope shortBound(200);
        EXPECT_EQ(send(peer, kHang, 2000), 0);
    }
    // Once its handler is done, the peer answers again.
    EXPECT_EQ(send(peer, kEcho, 1, 2), 3);

    EXPECT_TRUE(IsWindow(peer));
    kill(static_cast<pid_t>(peers.back()), SIGKILL);
    // kill() only sends the signal. Waiting for the end makes sure the peer is gone before
    // IsWindow() is asked.
    EXPECT_EQ(platform::process::Wait(peers.back(), 10000).status, platform::process::WaitResult::Signalled);
    EXPECT_FALSE(IsWindow(peer));
    EXPECT_EQ(send(peer, kEcho, 1, 2), 0);
}

// Whatever arrives on the peer's socket: an answer, when there is one.
std::optional<std::int64_t> offer(HWND peer, const std::vector<std::uint8_t>& bytes) {
    // Goes beneath SendMessage, which could not send a malformed frame, and uses a new connection
    // for each call. No connection, no packet and a packet that is not an answer all give nullopt.
    const int fd = detail::ConnectTo(peer);
    if (fd < 0)
        return std::nullopt;
    detail::SendPacket(fd, bytes);
    const detail::Packet packet = detail::ReceivePacket(fd, 10000, platform::ipc::kMaxFrameSize);
    close(fd);
    std::int64_t result = 0;
    if (packet.status != detail::Packet::Received ||
        !platform::ipc::ParseAnswerFrame(packet.bytes.data(), packet.bytes.size(), &result))
        return std::nullopt;
    return result;
}

TEST_F(IpcPeer, HostileFramesAreRefusedAndTheWindowGoesOnAnswering) {
    const HWND peer = startServingPeer();
    ASSERT_NE(peer, nullptr);
    // 20 + 22 makes 42. If this unchanged frame were not answered, the refusals below would prove
    // nothing.
    RequestFrame echo{kEcho.toStdString(), reinterpret_cast<std::uintptr_t>(peer), 20, 22};
    const std::vector<std::uint8_t> valid = platform::ipc::EncodeRequestFrame(echo);
    ASSERT_EQ(offer(peer, valid), 42); // the control case

    auto changed = [&](size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = valid;
        bytes[offset] = value;
        return bytes;
    };
    std::vector<std::uint8_t> oversized = valid;
    oversized.resize(4096, 'x');
    // This frame and the next are well formed and differ from the valid one in a single field, so
    // they must be refused for what they name, not for their shape.
    RequestFrame unknown = echo;
    unknown.name = "KVRIpcTest.NeverRegistered";
    RequestFrame elsewhere = echo;
    elsewhere.target += 2;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.end() - 3)},
        {"header only", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 12)},
        {"oversized", oversized},
        {"wrong magic", changed(0, 'X')},
        {"wrong version", changed(4, 9)},
        {"name longer than the frame", changed(8, 200)},
        {"unregistered name", platform::ipc::EncodeRequestFrame(unknown)},
        {"another target", platform::ipc::EncodeRequestFrame(elsewhere)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::int64_t> answer = offer(peer, c.bytes);
        // Closing the connection and answering 0 both count as a refusal. The real send that
        // follows shows that the peer survived the frame.
        EXPECT_TRUE(!answer || *answer == 0);
        EXPECT_EQ(send(peer, kEcho, 1, 2), 3);
    }

    // A peer that connects and then says nothing: the window answers others
    // meanwhile, and the silent connection is closed after the bound.
    const int silent = detail::ConnectTo(peer);
    ASSERT_GE(silent, 0);
    EXPECT_EQ(send(peer, kEcho, 5, 6), 11);
    // The wait of 20000 has to outlast the peer's own bound, otherwise this would end in a timeout
    // here and not in Closed.
    EXPECT_EQ(detail::ReceivePacket(silent, 20000, platform::ipc::kMaxFrameSize).status,
              detail::Packet::Closed);
    close(silent);
    EXPECT_EQ(send(peer, kEcho, 7, 8), 15);
}

} // namespace
} // namespace kvrtest::ipc
