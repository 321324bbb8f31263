// The application object that benchmarks need for their windows and
// fonts: made on first use (offscreen unless a platform is set), shared by
// every benchmark of the program.
#pragma once

class QApplication;

namespace kvrtest {

QApplication& BenchmarkApplication();

} // namespace kvrtest
