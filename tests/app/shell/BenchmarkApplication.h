// The application object of the shell's benchmarks: a QApplication on the
// offscreen platform, since some of them paint windows.
#pragma once

#include <QApplication>

namespace kvrbench {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kvr_app_shell_benchmarks";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

} // namespace kvrbench
