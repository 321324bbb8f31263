// kvrhost: serves one recorder to one TCP client under a manager window.
#include "KVRSDK/AppFolders.h"
#include "KVRSDK/EventLog.h"
#include "KVRSDK/KVRRegistry.h"
#include "kvrhost/HostRun.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QString program, data, database, temporary, common, exportFolder;
    InitAppFolders(program, data, database, temporary, common, exportFolder,
                   QString::fromLatin1(kProductSection));
    KVR_LOG_INIT(data + QStringLiteral("/kvrhost.log"), FALSE);

    const HostRunResult result = RunKvrHost(app.arguments().mid(1));
    if (result.workerLeftRunning) {
        // The worker still uses the device: no destructor may run under it.
        std::fflush(nullptr);
        _exit(result.exitCode);
    }
    return result.exitCode;
}
