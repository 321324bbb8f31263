/*
 * Builds the program's single QApplication on the first call.
 */
#include "tests/support/BenchmarkApplication.h"

#include <QApplication>

namespace kvrtest {

QApplication& BenchmarkApplication() {
    // QApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "kvr_chart_benchmarks";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

} // namespace kvrtest
