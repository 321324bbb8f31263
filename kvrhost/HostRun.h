// A host run: start-up from the command line, the window thread's message
// loop, and the end with its exit code. A start-up failure ends with exit
// code 1 and an event-log line, and sends nothing to the manager.
#pragma once

#include "kvrhost/Device.h"
#include "kvrhost/HostCommandLine.h"

#include <functional>
#include <memory>

constexpr int kStartupFailureExitCode = 1;

struct HostRunResult {
    int exitCode = 0;
    // The worker did not stop: the process must end without running
    // destructors under it.
    bool workerLeftRunning = false;
};

using DeviceFactory = std::function<std::unique_ptr<CDevice>(const HostCommandLine&)>;

HostRunResult RunHost(const HostCommandLine& line, const DeviceFactory& createDevice);
// Starts the SDK event log, "kvrhost.log" in the folder set's data folder.
void StartHostEventLog();
// The program: recovery or host mode from the process's arguments.
HostRunResult RunKvrHost(const QStringList& arguments);
// The exit code to return from main; with a worker left running the
// process ends here, so that no destructor runs under it.
int FinishHostRun(const HostRunResult& result);
