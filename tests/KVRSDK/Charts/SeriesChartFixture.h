// The chart window tests' fixture: the bench's window fixture hosting the
// series chart.
#pragma once

#include "SeriesChart.h"
#include "tests/support/charts/ChartFixture.h"

#include <vector>

using ChartWindow = kvrtest::ChartFixture<SeriesChart>;

// A series of `count` samples: a slow sine in 0..1.
std::vector<float> sineSeries(size_t count, double periods = 3.0);
