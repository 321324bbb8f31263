// The view with stand-ins around it: a sheet that can claim to record, a left
// pane that counts its reloads, a parent that counts close requests, and a
// view whose status bar calls and cloud start are recorded and whose import
// worker is a scripted fake (it pops a path, reports it, and waits on a
// gate the test opens).
#pragma once

#include "ShellFixture.h"

#include "app/shell/TamberView.h"

#include "platform/win/TimerService.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace kvrtest {

// Lets the worker pass once per permit; Close lets it through for good.
class Gate {
public:
    void Pass();
    void Open(int permits = 1);
    void Close();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_permits = 0;
    bool m_open = false;
};

class FakeSheet : public CTamberPropertySheet {
public:
    FakeSheet() : CTamberPropertySheet(QStringLiteral("TamberPropertySheet"), 0) {}
    BOOL recording = FALSE;
    BOOL IsRecording() override { return recording; }
};

class FakeLeftPane : public CLeftWnd {
public:
    int reloads = 0;
    void ReloadList() override { ++reloads; }
};

class CloseCountingParent : public CWnd {
public:
    int closes = 0;

protected:
    void OnClose() override { ++closes; }
};

struct Progress {
    int range;
    int pos;
    bool operator==(const Progress&) const = default;
};

class FakeView : public CTamberView {
public:
    FakeView();
    ~FakeView() override;

    FakeSheet* fakeSheet;
    FakeLeftPane* fakePane;
    // Off: the real worker procedure runs.
    bool scripted = true;
    // The scripted worker waits here after each report and before its end.
    Gate afterReport;
    Gate beforeDone;

    // Recorded, under the mutex (the worker writes some of them).
    std::vector<QString> Taken() const;
    std::vector<LRESULT> Answers() const;
    std::vector<Progress> progress;
    std::vector<QString> shownFiles;
    std::vector<QString> cloudKeys;
    int reloadsAtLastStart = -1;
    int workerStarts = 0;

    using CTamberView::WindowProc;

protected:
    void RunImportWorker() override;
    void ShowProgress(int range, int pos) override;
    void ShowImportFile(const QString& path) override;
    void StartCloud(const QString& key) override { cloudKeys.push_back(key); }

private:
    mutable std::mutex m_mutex;
    std::vector<QString> m_taken;
    std::vector<LRESULT> m_answers;
};

// Pumps events until the condition holds (at most about 5 seconds).
bool PumpUntil(const std::function<bool()>& done);

class ViewTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the view's client area width × height.
    void SizeClient(int width, int height);
    void Drop(const QStringList& files);
    void Advance(std::uint64_t ms) { platform::TimerService::advance(ms); }
    // Waits for the worker to end and lets timer 1 notice it.
    void FinishWorker();

    platform::ManualClockScope m_clock;
    CloseCountingParent parent;
    FakeView view;
};

} // namespace kvrtest
