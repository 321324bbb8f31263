/*
 * Waits and then starts one program, with each outside effect going through the injected services.
 * RunRestarter picks the wait: polling a process when an id text is given, otherwise a single
 * sleep. Only after that wait does it resolve the path and start the target, so the path is looked
 * up in the state the ended process left behind.
 */
#include "KVRSDK/Restarter/Restarter.h"

#include "KVRSDK/Restarter/WindowsCommandLine.h"
#include "platform/format/NumberText.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <thread>

namespace restarter {

namespace {

constexpr int kFirstPollMs = 1;
constexpr int kPollMs = 500;
constexpr int kShortestWaitMs = 10; // as window timers, which never fire sooner

void waitForProcess(const QString& proc, const RestarterServices& services) {
    const qint64 pid = platform::format::LeadingInteger(proc);
    services.sleep(kFirstPollMs);
    // There is no upper limit: the loop lasts as long as the process lives. An id of zero or below
    // skips it, leaving just the first 1 ms sleep.
    while (pid > 0 && services.isAlive(pid))
        services.sleep(kPollMs);
}

bool start(const RestarterCommand& command, const RestarterServices& services) {
    const QString program = ResolveExec(command.exec);
    const QFileInfo info(program);
    // An existing file without execute permission is opened as a document, and its parameters are
    // not passed on. A bare name that was not found is no file here, so it goes to startProgram.
    if (info.isFile() && !info.isExecutable())
        return services.openDocument(program);
    return services.startProgram(program, SplitWindowsCommandLine(command.param));
}

} // namespace

RestarterServices SystemServices() {
    RestarterServices services;
    services.sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    services.isAlive = [](qint64 pid) { return platform::process::IsAlive(pid); };
    services.startProgram = [](const QString& program, const QStringList& arguments) {
        return platform::process::StartDetached(program, arguments);
    };
    services.openDocument = [](const QString& path) { return platform::process::OpenDocument(path); };
    return services;
}

QString ResolveExec(const QString& exec) {
    // QFileInfo ignores the folder when exec is already absolute, so such a path passes through
    // unchanged.
    const QFileInfo inWorkingFolder(QDir::current(), exec);
    if (inWorkingFolder.exists())
        return inWorkingFolder.absoluteFilePath();
    return exec;
}

bool RunRestarter(const RestarterCommand& command, const RestarterServices& services) {
    if (!command.hasProgram())
        return false;
    // A given process takes precedence and the timeout is then unused. Without one, a timeout of 0
    // or less still sleeps 10 ms.
    if (!command.proc.isEmpty())
        waitForProcess(command.proc, services);
    else
        services.sleep(qMax(command.timeoutMs, kShortestWaitMs));
    return start(command, services);
}

} // namespace restarter
