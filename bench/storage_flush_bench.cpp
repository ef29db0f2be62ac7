// Cost of a typical save: 100 changed keys in a store of 10,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/PrefStore.h"

namespace {

constexpr int kStoreKeys = 10000;
constexpr int kChangedKeys = 100;

std::string Key(int i) {
    return "level." + std::to_string(i) + ".best";
}

void BM_Flush100ChangedOf10000(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    {
        engine::PrefStore store(tmpl);
        for (int i = 0; i < kStoreKeys; ++i) store.SetInt(Key(i), i);
        store.Save();

        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            // Spread the changes over the whole key range, as progress on many levels would.
            for (int i = 0; i < kChangedKeys; ++i) store.SetInt(Key((i * 97 + round) % kStoreKeys), round);
            state.ResumeTiming();
            if (!store.Save()) state.SkipWithError("flush failed");
        }
    }
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_Flush100ChangedOf10000)->Unit(benchmark::kMillisecond);

}  // namespace
