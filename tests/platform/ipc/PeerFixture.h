// A test window exported from the test process and a peer program started
// beside it, both using a private runtime folder.
#pragma once

#include "platform/ipc/ExportedWnd.h"
#include "tests/platform/ipc/PeerProtocol.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace kvrtest::ipc {

// The test's own exported window: records the messages and their senders,
// answers as told.
class TestWnd : public CExportedWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        pid_t sender;
    };
    std::vector<Received> received;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> answers;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    size_t count(const QString& name) const;
};

class PeerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the peer with `mode` and the test window's handle; its pid.
    qint64 startPeer(const QString& mode, const QStringList& more = {});
    // Starts a serving peer and waits for its hello: its window, or null.
    HWND startServingPeer();
    // Pumps the test's events until `done` or a generous bound.
    static bool pumpUntil(const std::function<bool()>& done);
    // Waits for a peer to end and gives its exit code (-1 when it did not).
    static int exitCodeOf(qint64 pid);

    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    TestWnd window;
    std::vector<qint64> peers;
    HWND peerWindow = nullptr;
};

} // namespace kvrtest::ipc
