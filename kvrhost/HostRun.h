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
};

using DeviceFactory = std::function<std::unique_ptr<CDevice>(const HostCommandLine&)>;

// A worker that does not stop is logged, and the process then ends at once
// with the loop's exit code.
HostRunResult RunHost(const HostCommandLine& line, const DeviceFactory& createDevice);
// Starts the SDK event log, "kvrhost.log" in the folder set's data folder.
void StartHostEventLog();
// The program: recovery or host mode from the process's arguments.
HostRunResult RunKvrHost(const QStringList& arguments);
