#include "kvrhost/HostRun.h"

#include "KVRSDK/AppFolders.h"
#include "KVRSDK/EventLog.h"
#include "KVRSDK/KVRRegistry.h"
#include "kvrhost/HostDevices.h"
#include "kvrhost/HostState.h"
#include "kvrhost/HostWnd.h"
#include "platform/ipc/ExportedHandles.h"

#include <cstdio>
#include <unistd.h>

namespace {

HostRunResult startupFailure(const char* what) {
    KVR_LOG_EVENT(QStringLiteral("kvrhost: start-up failed: %s"), QString::fromLatin1(what));
    return {kStartupFailureExitCode};
}

} // namespace

HostRunResult RunHost(const HostCommandLine& line, const DeviceFactory& createDevice) {
    HostState& host = Host();
    host = HostState{};
    host.m_hParentWnd = line.managerWindow;
    if (line.deviceId.isEmpty() || !line.managerWindow)
        return startupFailure("no manager window or no device id");
    std::unique_ptr<CDevice> device = createDevice(line);
    if (!device)
        return startupFailure("the device could not be created");
    CHostWnd window;
    host.window = &window;
    host.device = device.get();
    // Requests come only from the manager's process.
    if (const pid_t manager = platform::ipc::OwnerOfHandle(line.managerWindow))
        window.SetPeerFilter(std::set<pid_t>{manager});
    if (!window.Create(CHostWnd::kTitle)) {
        host = HostState{};
        return startupFailure("the host window could not be created");
    }
    host.m_hMainWnd = window.GetSafeHwnd();
    if (!device->Start()) {
        host.m_hMainWnd = nullptr;
        window.DestroyWindow();
        host = HostState{};
        return startupFailure("the worker could not be started");
    }
    window.SetTimer(kWatchdogTimer, 60000);
    window.SetTimer(kManagerCheckTimer, 5000);
    host.quit = false;
    host.busy = false;

    const int exitCode = static_cast<int>(RunMessageLoop(&host.quit));
    // WM_DESTROY, CLOSE and SHUTDOWN stopped the device; a loop ended
    // otherwise stops it here.
    device->Stop();
    if (device->WorkerLeftRunning()) {
        // The worker still uses the device and the host window: the process
        // ends here, so that no destructor runs under it.
        std::fflush(nullptr);
        _exit(exitCode);
    }
    // No longer the host window: its WM_DESTROY posts no quit message that a
    // later loop of this thread would find.
    host.m_hMainWnd = nullptr;
    window.DestroyWindow();
    host = HostState{};
    return {exitCode};
}

HostRunResult RunKvrHost(const QStringList& arguments) {
    const HostCommandLine line = ParseHostCommandLine(arguments);
    if (line.recovery)
        return {RunFtdiRecovery(line.recoveryTokens)};
    return RunHost(line, &CreateDevice);
}

void StartHostEventLog() {
    QString program, data, database, temporary, common, exportFolder;
    InitAppFolders(program, data, database, temporary, common, exportFolder,
                   QString::fromLatin1(kProductSection));
    KVR_LOG_INIT(data + QStringLiteral("/kvrhost.log"), FALSE);
}
