// Quorvane, the main program: the application object's start-up, the
// message loop and the shutdown.
#include "app/shell/Tamber.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The command line has no effect.
    int result = 0;
    if (theApp.InitInstance())
        result = QApplication::exec();
    const int exitCode = theApp.ExitInstance();
    return result != 0 ? result : exitCode;
}
