// What the host tests run the host against, in their own process or in
// kvrhost_fake: a device whose open, check, rename and relay are scripted
// (with an id "fake_<port>" it relays 127.0.0.1:<port> both ways, as the
// FTDI device relays its recorder), and a manager window, exported, on a
// thread of its own, that records the notices with their section bytes and
// answers as told.
#pragma once

#include "kvrhost/Device.h"
#include "kvrhost/HostCommandLine.h"
#include "kvrhost/NoticeRecord.h"
#include "platform/win/MessageWnd.h"

#include <QThread>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kvrtest {

class FakeDevice : public CDevice {
public:
    explicit FakeDevice(const HostCommandLine& line)
        : CDevice(line.idForDevice, line.address, line.port, 9) {}
    ~FakeDevice() override { FakeDevice::Close(); }
    // The id that selects this device in kvrhost_fake.
    static bool IsFakeId(const QString& deviceId);

    std::atomic<int> opensToFail{0};
    std::atomic<int> opens{0};
    std::atomic<int> stallMs{0}; // each relay pass takes this long
    std::atomic<bool> ignoreStop{false};
    std::atomic<bool> checkFails{false};

    // Takes faults from a script: "open_fail=<n>", "stall=<ms>",
    // "ignore_stop", "check_fail", separated by commas.
    void ApplyScript(const QString& script);

    bool Open(const QString& deviceId, DWORD timeoutMs) override;
    void Close() override;
    void SetBusy(bool on) { m_bOpening = on; }

protected:
    int WaitPassSleepMs() const override { return 10; }
    bool CheckWhileWaiting() override { return !checkFails; }
    bool Transfer() override;
    int Rename(const QString&) override { return 1; }

private:
    platform::net::TcpSocket m_recorder; // the relayed recorder, for "fake_<port>"
};

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM section;
    std::array<std::uint8_t, kNoticeRecordSize> bytes{};
    bool sectionFound = false;
};

// The close reason of a notice record, and a text field (up to its first
// zero unit).
std::uint32_t ReasonOf(const Notice& notice);
QString TextOf(const Notice& notice, size_t offset, int units);

// The manager window and its thread.
class TestManager {
public:
    TestManager();
    ~TestManager();

    HWND handle() const { return m_handle.load(); }
    std::vector<Notice> notices() const;
    // Waits (without pumping this thread) until `count` notices arrived.
    bool waitForNotices(size_t count) const;
    // Runs `action` on the manager's thread once the notice in hand is
    // answered (so it may send to the host).
    void afterNotice(std::function<void(const Notice&)> action);
    std::atomic<LRESULT> readyAnswer{1};
    // Ends the manager window (the host then finds its manager gone).
    void vanish();

private:
    class Window;
    std::unique_ptr<QThread> m_thread;
    std::atomic<HWND> m_handle{nullptr};
    mutable std::mutex m_mutex;
    std::vector<Notice> m_notices;
    std::function<void(const Notice&)> m_after;
};

// The notices of one message, in the order they came.
std::vector<Notice> NoticesOf(const TestManager& manager, UINT message);

} // namespace kvrtest
