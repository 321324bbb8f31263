// The application object of a chart benchmark program, made on first use
// (offscreen unless the environment chooses a platform).
#pragma once

#include <QApplication>

namespace kvrtest {

QApplication& BenchmarkApplication();

} // namespace kvrtest
