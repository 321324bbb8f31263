// kvrhost: serves one recorder to one TCP client under a manager window.
#include "kvrhost/HostRun.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    StartHostEventLog();
    return RunKvrHost(app.arguments().mid(1)).exitCode;
}
