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
// The program: recovery or host mode from the process's arguments.
HostRunResult RunKvrHost(const QStringList& arguments);
