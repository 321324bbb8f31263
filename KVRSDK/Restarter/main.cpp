// Restarter: started by the main program with /exec, /param and /proc (or
// /timeout); shows nothing, waits, starts the program and ends.
#include "KVRSDK/Restarter/Restarter.h"

#include <QString>
#include <QStringList>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const restarter::RestarterCommand command = restarter::ParseRestarterCommandLine(arguments);
    restarter::RunRestarter(command, restarter::SystemServices());
    return 0;
}
