/*
 * Provides the two partners the host tests work with: a device that fails or stalls as its atomics
 * say, and a manager window on a thread of its own. The window copies each notice with its section
 * bytes into a list under the mutex, posts itself a message and returns the answer. That posted
 * message then runs the test's action, so the action can send to the host without both sides
 * waiting for each other. The manager's constructor returns once the window handle exists, and its
 * destructor ends the thread.
 */
#include "tests/kvrhost/HostFakes.h"

#include "kvrhost/HostMessages.h"
#include "platform/ipc/SharedSection.h"

#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace kvrtest {

bool FakeDevice::Open(const QString&, DWORD) {
    ++opens;
    // fetch_sub returns the value before the decrement: with 2, the first two opens see 2 and 1
    // and fail, and the third sees 0 and succeeds.
    if (opensToFail.fetch_sub(1) > 0)
        return false;
    m_bOpen = true;
    return true;
}

bool FakeDevice::Transfer() {
    if (ignoreStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMs.load()));
        return true;
    }
    PauseUnlessStopped(stallMs);
    return true;
}

namespace {
constexpr UINT kAct = WM_USER + 7;
}

class TestManager::Window : public CMessageWnd {
public:
    explicit Window(TestManager& owner) : m_owner(owner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const HostMessages& m = GetHostMessages();
        if (message == kAct) {
            std::function<void(const Notice&)> after;
            Notice notice;
            {
                // The action is copied out and called without the lock, because it may call
                // notices(), which takes the same non-recursive mutex.
                std::lock_guard lock(m_owner.m_mutex);
                after = m_owner.m_after;
                notice = m_owner.m_notices.back();
            }
            if (after)
                after(notice);
            return 0;
        }
        if (message == WM_CLOSE) {
            PostQuitMessage(0);
            return 0;
        }
        if (message != m.ready && message != m.close && message != m.setNameResult)
            return CMessageWnd::WindowProc(message, wParam, lParam);
        Notice notice{message, wParam, lParam, {}, false};
        char digits[16];
        // The section number is padded to eight digits: 42 becomes "00000042".
        std::snprintf(digits, sizeof(digits), "%.8u", static_cast<unsigned>(lParam));
        const size_t size = message == m.setNameResult ? kSetNameResultRecordSize : kNoticeRecordSize;
        platform::ipc::SharedSection section =
            platform::ipc::SharedSection::Open(NoticeSectionPrefix() + QString::fromLatin1(digits), size);
        if (section.IsValid()) {
            std::memcpy(notice.bytes.data(), section.Data(), size);
            notice.sectionFound = true;
        }
        {
            std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_notices.push_back(notice);
        }
        PostMessage(kAct);
        return message == m.close ? 0 : m_owner.readyAnswer.load();
    }

private:
    TestManager& m_owner;
};

TestManager::TestManager() {
    m_thread.reset(QThread::create([this] {
        Window window(*this);
        window.Create(QStringLiteral("manager"));
        m_handle = window.GetSafeHwnd();
        RunMessageLoop();
        window.DestroyWindow();
    }));
    m_thread->start();
    while (!m_handle.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestManager::~TestManager() {
    vanish();
}

void TestManager::vanish() {
    // Makes a second call do nothing, such as the destructor's after a test has called vanish()
    // itself.
    if (m_thread->isRunning()) {
        PostMessage(m_handle.load(), WM_CLOSE);
        m_thread->wait();
    }
}

std::vector<Notice> TestManager::notices() const {
    std::lock_guard lock(m_mutex);
    return m_notices;
}

bool TestManager::waitForNotices(size_t count) const {
    QElapsedTimer clock;
    clock.start();
    while (notices().size() < count && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return notices().size() >= count;
}

void TestManager::afterNotice(std::function<void(const Notice&)> action) {
    std::lock_guard lock(m_mutex);
    m_after = std::move(action);
}

} // namespace kvrtest
