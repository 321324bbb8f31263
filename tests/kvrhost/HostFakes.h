// What the host tests run the host against: a device whose open, rename and
// relay are scripted, and a manager window on a thread of its own that
// records the notices with their section bytes and answers as told.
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

    std::atomic<int> opensToFail{0};
    std::atomic<int> opens{0};
    std::atomic<int> stallMs{0};   // each relay pass takes this long
    std::atomic<bool> busy{false}; // the device reports an open in progress
    std::atomic<bool> ignoreStop{false};

    bool Open(const QString&, DWORD) override;
    void Close() override { m_bOpen = false; }
    void SetBusy(bool on) { m_bOpening = on; }

protected:
    int WaitPassSleepMs() const override { return 10; }
    bool Transfer() override;
    int Rename(const QString&) override { return 1; }
};

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM section;
    std::array<std::uint8_t, kNoticeRecordSize> bytes{};
    bool sectionFound = false;
};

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

} // namespace kvrtest
