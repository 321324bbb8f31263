// CPU time of the FTDI relay loop per second of wall time, with a client
// connected: idle, and relaying the recorder's line rate (11.5 kB/s), beside
// a plain loop of 1-ms sleeps measured in the same run. The figure is the
// whole process's CPU time (the host window, the worker, the test manager
// and the feeding threads), so it bounds the relay's share from above.
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostRun.h"
#include "tests/kvrhost/support/FakeFtdiPort.h"
#include "tests/kvrhost/support/HostFakes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMeasured = std::chrono::seconds(2);

QApplication& application() {
    static int argc = 1;
    static char name[] = "kvr_kvrhost_benchmarks";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Nanoseconds each thread of the process has run, by thread id.
std::map<std::string, double> threadCpuSeconds() {
    std::map<std::string, double> seconds;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs)
            seconds[task.path().filename().string()] = runNs / 1e9;
    }
    return seconds;
}

struct CpuShare {
    double process = 0;      // percent of one core, all threads
    double busiestOther = 0; // the busiest thread but the calling one (the host's worker)
    double windowThread = 0; // the process's first thread (the host window's)
};

// Percent of one core used while `body` runs for kMeasured.
template <typename Body> CpuShare cpuShareDuring(Body body) {
    const double cpuStart = processCpuSeconds();
    const auto threadsStart = threadCpuSeconds();
    const auto wallStart = Clock::now();
    body(wallStart + kMeasured);
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    CpuShare share;
    share.process = 100.0 * (processCpuSeconds() - cpuStart) / wall;
    const std::string self = std::to_string(gettid());
    const std::string first = std::to_string(getpid());
    for (const auto& [tid, seconds] : threadCpuSeconds()) {
        const auto before = threadsStart.find(tid);
        const double percent = 100.0 * (seconds - (before == threadsStart.end() ? 0 : before->second)) / wall;
        if (tid == first)
            share.windowThread = percent;
        else if (tid != self)
            share.busiestOther = std::max(share.busiestOther, percent);
    }
    return share;
}

double cpuPercentDuring(const std::function<void(Clock::time_point)>& body) {
    return cpuShareDuring(body).process;
}

void report(benchmark::State& state, const CpuShare& share) {
    state.counters["process_percent"] = share.process;
    state.counters["worker_percent"] = share.busiestOther;
    state.counters["window_percent"] = share.windowThread;
}

CpuShare relayCpuShare(bool relaying) {
    application();
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    kvrtest::TestManager manager;
    auto adapter = std::make_shared<kvrtest::FakeFtdiAdapter>("FT123");
    adapter->KeepWritten(false);
    CpuShare share;
    std::thread scenario;
    manager.afterNotice([&](const kvrtest::Notice& n) {
        if (n.message != GetHostMessages().ready)
            return;
        const auto host = reinterpret_cast<HWND>(n.wParam);
        const auto port = static_cast<std::uint16_t>(kvrtest::TextOf(n, 160, 6).toUInt());
        scenario = std::thread([&, host, port] {
            platform::net::TcpSocket client;
            client.connect(QStringLiteral("127.0.0.1"), port, 5000);
            client.send("!", 1, 1000);
            while (adapter->WrittenCount() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            share = cpuShareDuring([&](Clock::time_point end) {
                std::vector<std::uint8_t> received(4096);
                while (Clock::now() < end) {
                    if (relaying)
                        adapter->Feed(std::vector<std::uint8_t>(115, 0x5A)); // 11.5 kB/s
                    client.receive(received.data(), received.size(), 10);
                }
            });
            PostMessage(host, WM_DESTROY);
        });
    });
    HostCommandLine line = ParseHostCommandLine(
        {QString::number(reinterpret_cast<std::uintptr_t>(manager.handle())), QStringLiteral("FT123")});
    RunHost(line, [&](const HostCommandLine& l) {
        return std::make_unique<kvrtest::TestFtdiDevice>(l.idForDevice, l.address, l.port, adapter);
    });
    if (scenario.joinable())
        scenario.join();
    return share;
}

void BM_RelayLoopIdle(benchmark::State& state) {
    for (auto _ : state)
        report(state, relayCpuShare(false));
}
BENCHMARK(BM_RelayLoopIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RelayLoopAtLineRate(benchmark::State& state) {
    for (auto _ : state)
        report(state, relayCpuShare(true));
}
BENCHMARK(BM_RelayLoopAtLineRate)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: a loop that does nothing but sleep 1 ms a pass.
void BM_PlainOneMsSleepLoop(benchmark::State& state) {
    for (auto _ : state)
        state.counters["process_percent"] = cpuPercentDuring([](Clock::time_point end) {
            while (Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
}
BENCHMARK(BM_PlainOneMsSleepLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
