// The roll-ball solver on the hardest shipped level: the one of the last style with the most fewest
// slides (ties: the most layouts searched), solved from its start. Counters: the fewest slides and
// the layouts the breadth-first search reached.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/RollBallSolver.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/RollBall/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Hardest {
    rollball::RollBallLevelModel level;
    std::string name;
    size_t fewest = 0;
    int64_t layouts = 0;
};

Hardest HardestShippedLevel() {
    Hardest hardest;
    const auto package = rollball::ParseLevelPackage(Read("rollball_12.txt"), "rollball_12");
    for (int n = 1; n <= package.Count(); ++n) {
        const std::string* name = package.Find(n);
        if (!name) continue;
        std::string error;
        auto level = rollball::ReadLevel(Read(*name + ".json"), error);
        if (!level) continue;
        const auto r = rollball::Solve(*level);
        if (r.slides.size() > hardest.fewest ||
            (r.slides.size() == hardest.fewest && r.layouts > hardest.layouts))
            hardest = {*level, *name, r.slides.size(), r.layouts};
    }
    return hardest;
}

void BM_RollBallSolveHardest(benchmark::State& state) {
    const Hardest hardest = HardestShippedLevel();
    if (hardest.fewest == 0) {
        state.SkipWithError("no shipped roll-ball level");
        return;
    }
    for (auto _ : state) {
        auto r = rollball::Solve(hardest.level);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(hardest.name);
    state.counters["fewest_slides"] = static_cast<double>(hardest.fewest);
    state.counters["layouts"] = static_cast<double>(hardest.layouts);
    state.counters["side"] = hardest.level.widthNum;
}
BENCHMARK(BM_RollBallSolveHardest)->Unit(benchmark::kMillisecond);

}  // namespace
