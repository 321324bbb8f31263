// The peer program of the ipc tests: the other process that windows and
// sections are shared with.
#include "platform/ipc/ExportedWnd.h"
#include "platform/ipc/Frame.h"
#include "platform/ipc/MessageSender.h"
#include "platform/ipc/PacketSocket.h"
#include "platform/ipc/RemoteSend.h"
#include "platform/ipc/SharedSection.h"
#include "platform/win/RegisteredMessages.h"
#include "tests/platform/ipc/PeerProtocol.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/fsuid.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kvrtest::ipc;

// Handles travel on the command line as decimal text. Text without leading digits gives 0, a null
// handle.
HWND handleArgument(const char* text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(text, nullptr, 10)));
}

// Registers the names in another order than the test, after one more name,
// so the two processes hold different ids for them.
void registerNames() {
    RegisterWindowMessage(QStringLiteral("KVRIpcTest.PeerOnly"));
    for (const QString& name : {kQuit, kHang, kPing, kNested, kSender, kEchoId, kEcho, kHello})
        RegisterWindowMessage(name);
}

// The window served to the test process. Each test message makes one behaviour of the ipc layer
// visible through its answer, such as the ids, the sender or a nested send.
class PeerWnd : public CExportedWnd {
public:
    explicit PeerWnd(HWND test) : m_test(test) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Registering a name again gives the id it already has, so this is a lookup. The ids are
        // known only at run time, which rules out a switch.
        if (message == RegisterWindowMessage(kEcho))
            return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
        if (message == RegisterWindowMessage(kEchoId))
            return RegisterWindowMessage(kEcho);
        // Must be asked inside the handler, since the answer belongs to the message being handled.
        if (message == RegisterWindowMessage(kSender))
            return platform::ipc::MessageSenderPid();
        // Sends back to the test's window from within a handler, while the test may still be
        // waiting for this answer. If the test answers kPing with 10, kNested gives 11.
        if (message == RegisterWindowMessage(kNested))
            return ::SendMessage(m_test, RegisterWindowMessage(kPing), wParam, 0) + 1;
        if (message == RegisterWindowMessage(kHang)) {
            // Blocks the thread that runs the message loop, so this window handles nothing else
            // meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(wParam));
            return 1;
        }
        if (message == RegisterWindowMessage(kQuit)) {
            // Only asks the loop in serve() to end; the handler still returns, so the sender gets
            // its answer 1.
            PostQuitMessage(0);
            return 1;
        }
        return CExportedWnd::WindowProc(message, wParam, lParam);
    }

private:
    HWND m_test;
};

// The window must exist before the hello, which carries its handle, and the loop starts after it.
// Exit code 2 means that the window could not be created.
int serve(HWND test) {
    PeerWnd window(test);
    if (!window.Create(QStringLiteral("peer")))
        return 2;
    ::SendMessage(test, RegisterWindowMessage(kHello), reinterpret_cast<WPARAM>(window.GetSafeHwnd()), 0);
    return static_cast<int>(RunMessageLoop());
}

// Sends the message of `name` once; the exit code is the answer's low byte.
int sendNamed(HWND target, const QString& name, WPARAM wParam, LPARAM lParam) {
    // No CExportedWnd is created in this mode, so sending to other processes' windows is set up
    // explicitly.
    platform::ipc::InstallRemoteWindows();
    // An exit status holds one byte only: an answer of 300 arrives as 44.
    return static_cast<int>(::SendMessage(target, RegisterWindowMessage(name), wParam, lParam) & 0xFF);
}

int sendEcho(HWND test) {
    platform::ipc::InstallRemoteWindows();
    return static_cast<int>(::SendMessage(test, RegisterWindowMessage(kEcho), 20, 22));
}

// As root: the user nobody connects, while file access stays root's, so
// that only the receiver's check of the peer's user can refuse it.
int sendAsNobody(HWND test) {
    // The path is looked up before the user changes, so the lookup itself still runs as root.
    // Codes 100 and 101 mark a failed setup, apart from the answer 42.
    const std::optional<std::string> path = platform::ipc::detail::SocketPathOf(test);
    if (!path || seteuid(65534) != 0)
        return 100;
    // On Linux seteuid also moves the file system user; this puts it back to root, so the socket
    // file's permissions do not stop the connection.
    setfsuid(0);
    const int fd = platform::ipc::detail::ConnectToPath(*path);
    if (fd < 0)
        return 101;
    platform::ipc::RequestFrame frame;
    // The frame names the message by its text, because the two processes hold different ids for
    // it.
    frame.name = kEcho.toStdString();
    frame.target = reinterpret_cast<std::uintptr_t>(test);
    frame.wParam = 20;
    frame.lParam = 22;
    platform::ipc::detail::SendPacket(fd, platform::ipc::EncodeRequestFrame(frame));
    const auto packet = platform::ipc::detail::ReceivePacket(fd, 5000, platform::ipc::kMaxFrameSize);
    // Stays 0, and so does the exit code, unless an answer is parsed into it.
    std::int64_t result = 0;
    platform::ipc::ParseAnswerFrame(packet.bytes.data(), packet.bytes.size(), &result);
    close(fd);
    return static_cast<int>(result);
}

int makeSections(const QString& prefix, int count, const char* file) {
    std::vector<platform::ipc::SharedSection> held;
    std::ofstream out(file);
    for (int i = 0; i < count; ++i) {
        std::uint32_t number = 0;
        held.push_back(platform::ipc::SharedSection::CreateNumbered(prefix, 184, &number));
        out << number << '\n';
    }
    out.close();
    // Holds the sections while the test process may still be creating its own; numbers freed too
    // early could be taken again and appear on both sides.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 0;
}

} // namespace

// Registers the names before any mode runs, so the ids follow this program's order, then picks the
// mode. Too few arguments, an unknown mode or a wrong argument count end with 3.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerNames();
    if (argc < 3)
        return 3;
    const std::string mode = argv[1];
    if (mode == "serve")
        return serve(handleArgument(argv[2]));
    if (mode == "send")
        return sendEcho(handleArgument(argv[2]));
    if (mode == "send-as-nobody") {
        // The leak checker cannot inspect a process whose user changed.
        std::fflush(nullptr);
        // _exit skips the exit handlers, and with them the flushing of stdio, which is why the
        // flush comes first.
        _exit(sendAsNobody(handleArgument(argv[2])));
    }
    if (mode == "send-named" && argc == 6)
        return sendNamed(handleArgument(argv[2]), QString::fromUtf8(argv[3]),
                         std::strtoull(argv[4], nullptr, 10), std::strtoll(argv[5], nullptr, 10));
    if (mode == "sections" && argc == 5)
        return makeSections(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), argv[4]);
    return 3;
}
