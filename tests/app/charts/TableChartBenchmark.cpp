// The index table: one render pass of the page's value table at 800 × 900
// pixels (target: under 8 ms), beside the frame-only pass of the same chart
// without rows as the reference.
#include "tests/app/charts/IndexTablePage.h"
#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TableRender(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const bool withRows = state.range(0) != 0;
    CKVRChartTable table;
    tablepage::SetUpLooks(table);
    table.Resize(800, 900);
    if (withRows) {
        tablepage::BuildValueRows(table);
        const std::vector<float> values = tablepage::FixtureValues();
        table.SetColumnValues(&values, FALSE);
    }
    for (auto _ : state)
        table.Render();
    state.SetLabel(withRows ? "page table" : "frame only (reference)");
}
BENCHMARK(BM_TableRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
