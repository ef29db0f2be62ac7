// Term tables whose shape is far from the game's own: a header of many languages with
// few texts, and many short rows under a wide header. Reading one must cost about what
// the file holds, in time and in memory; the counters give the peak as a multiple of it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/l10n/TermTable.h"

namespace {

std::string Csv(int languages, int rows) {
    std::string csv = "Key";
    for (int i = 0; i < languages; ++i) csv += ",xx-c" + std::to_string(i);
    csv += "\n";
    for (int r = 0; r < rows; ++r) csv += "k" + std::to_string(r) + ",t\n";
    return csv;
}

void BM_TermTableParse(benchmark::State& state) {
    const std::string csv = Csv(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double peak = 0;
    for (auto _ : state) {
        long long base = benchsupport::AllocationCounter::StartPeak();
        auto table = engine::TermTable::Parse(csv, "bench");
        benchmark::DoNotOptimize(table);
        peak = static_cast<double>(benchsupport::AllocationCounter::Peak() - base);
    }
    state.counters["file_kb"] = static_cast<double>(csv.size()) / 1024;
    state.counters["peak_per_file_byte"] = peak / static_cast<double>(csv.size());
}
// A 50,000-column header; a 94 KB file of 8,000 languages and 8,000 rows.
BENCHMARK(BM_TermTableParse)->Args({50000, 10})->Args({8000, 8000})->Unit(benchmark::kMillisecond);

}  // namespace
