// The course of Restarter: wait for the process to end (polling 1 ms after
// the start, then every 500 ms) or, without a process, for the given time
// once, then start the program with its parameters and end. The services
// it uses are injected so that tests can drive the waiting.
#pragma once

#include "KVRSDK/Restarter/RestarterCommand.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace restarter {

struct RestarterServices {
    std::function<void(int milliseconds)> sleep;
    std::function<bool(qint64 pid)> isAlive;
    // Starts a program with an argument vector; false when it did not start.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // Opens a file that is no program with the desktop's default application.
    std::function<bool(const QString& path)> openDocument;
};

// The services of the running system: real sleeping, process checks and
// starts through platform/process.
RestarterServices SystemServices();

// Where `exec` is found: a name or relative path that exists in the working
// folder becomes that file's absolute path; anything else is left for the
// search path.
QString ResolveExec(const QString& exec);

// Waits as the command says and starts its program. True when something was
// started; a failed start is not reported otherwise.
bool RunRestarter(const RestarterCommand& command, const RestarterServices& services);

} // namespace restarter
