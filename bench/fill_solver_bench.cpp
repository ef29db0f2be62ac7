// The fill-level solver. The exhaustive search against the same search over plain lists (the
// path searched cell by cell, the holes likewise, the tried directions in a hash map), on the
// same levels: steps per second for both, and the time of one full budget of 10^8 steps (goals:
// about a second, and at least 20 times the lists' rate). The pruned search on two grids the
// exhaustive one cannot finish and on a random set of 200 grids of 3 x 3 to 8 x 8 with holes,
// against a plain pruned depth-first search written here (goals: no budget used up on any
// grid, and the random set within 3 times the plain search's time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Random.h"
#include "modes/line/fill/rules/FillLevelText.h"
#include "modes/line/fill/rules/FillSolver.h"

namespace {

// The last style's shipped levels and a level without a cover that only the budget ends (its
// start has the colour of 49 of the 99 cells of a checkerboard, the path needs the other one).
std::vector<fill::FillLevelModel> Levels() {
    std::vector<fill::FillLevelModel> levels;
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Fill/fill_20.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& level : fill::ParseLevelFile(text.str(), "fill_20").levels)
        if (level) levels.push_back(*level);
    std::string error;
    levels.push_back(fill::ReadLevelLine("9,11,0;1", 0, false, error)->model);
    for (auto& level : levels) level.answer.reset();
    return levels;
}

constexpr int64_t kStepsPerLevel = 500'000;

// Both searches must give the same answers and use the same steps, or the race means nothing.
bool SameSearch(const std::vector<fill::FillLevelModel>& levels) {
    for (const auto& level : levels) {
        auto fast = fill::SolveExhaustive(level, kStepsPerLevel);
        auto list = fill::SolveByLists(level, kStepsPerLevel);
        if (fast.outcome != list.outcome || fast.answer != list.answer || fast.steps != list.steps) {
            std::fprintf(stderr, "level %d: the two searches differ\n", level.level);
            return false;
        }
    }
    return true;
}

void BM_SolverSteps(benchmark::State& state) {
    const auto levels = Levels();
    if (!SameSearch(levels)) {
        state.SkipWithError("the searches differ");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state)
        for (const auto& level : levels) steps += fill::SolveExhaustive(level, kStepsPerLevel).steps;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverSteps)->Unit(benchmark::kMillisecond);

void BM_ListSolverSteps(benchmark::State& state) {
    const auto levels = Levels();
    int64_t steps = 0;
    for (auto _ : state)
        for (const auto& level : levels) steps += fill::SolveByLists(level, kStepsPerLevel).steps;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListSolverSteps)->Unit(benchmark::kMillisecond);

// One whole budget on the level without a cover: the goal is about a second.
void BM_SolverFullBudget(benchmark::State& state) {
    std::string error;
    const auto level = fill::ReadLevelLine("9,11,0;1", 1, false, error)->model;
    int64_t steps = 0;
    for (auto _ : state) {
        auto result = fill::SolveExhaustive(level, fill::kTryCount);
        if (result.outcome != fill::SolveResult::Outcome::OutOfSteps)
            state.SkipWithError("the budget was not used up");
        steps += result.steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverFullBudget)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the pruned search ----

// 200 grids of 3 x 3 to 8 x 8, up to a fifth of their cells holes, from a fixed seed.
std::vector<fill::FillLevelModel> RandomSet() {
    engine::Random random(28);
    std::vector<fill::FillLevelModel> levels;
    for (int round = 0; round < 200; ++round) {
        fill::FillLevelModel level;
        level.level = round + 1;
        level.width = random.Range(3, 9);
        level.height = random.Range(3, 9);
        const int cells = level.width * level.height;
        level.point = random.Range(0, cells);
        std::vector<int> holes;
        for (int i = random.Range(0, cells / 5 + 1); i > 0; --i) {
            const int hole = random.Range(0, cells);
            if (hole != level.point && std::find(holes.begin(), holes.end(), hole) == holes.end())
                holes.push_back(hole);
        }
        if (!holes.empty()) level.blank = holes;
        levels.push_back(std::move(level));
    }
    return levels;
}

std::vector<fill::FillLevelModel> TwoGrids() {
    std::vector<fill::FillLevelModel> levels;
    std::string error;
    for (const char* line : {"8,8,0;20", "6,8,5;44;38;42;14;43;39"})
        levels.push_back(fill::ReadLevelLine(line, 1, false, error)->model);
    return levels;
}

// The comparison: a recursive depth-first search in the same direction order with the same
// three tests (parity once, connectivity and dead ends at every cell entered).
class PlainPrunedSearch {
public:
    explicit PlainPrunedSearch(const fill::FillLevelModel& level)
        : m_w(level.width), m_h(level.height), m_free(static_cast<size_t>(level.width * level.height), 1) {
        if (level.blank)
            for (int b : *level.blank) m_free[static_cast<size_t>(b)] = 0;
        m_start = level.point;
        for (char f : m_free) m_left += f;
    }
    bool Run() {
        int same = 0;
        for (int id = 0; id < m_w * m_h; ++id)
            if (m_free[static_cast<size_t>(id)] && Colour(id) == Colour(m_start)) ++same;
        if (same != (m_left + 1) / 2) return false;
        m_free[static_cast<size_t>(m_start)] = 0;
        --m_left;
        return Search(m_start);
    }

private:
    int Colour(int id) const { return (id / m_w + id % m_w) & 1; }
    int Step(int id, int d) const {
        switch (d) {
            case 0:
                return id >= m_w ? id - m_w : -1;
            case 1:
                return id < (m_h - 1) * m_w ? id + m_w : -1;
            case 2:
                return id % m_w != m_w - 1 ? id + 1 : -1;
            default:
                return id % m_w != 0 ? id - 1 : -1;
        }
    }
    bool Free(int id) const { return id >= 0 && m_free[static_cast<size_t>(id)]; }
    bool CanFinish(int head) const {
        std::vector<char> seen(m_free.size(), 0);
        std::vector<int> queue;
        for (int d = 0; d < 4; ++d)
            if (const int n = Step(head, d); Free(n) && !seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = 1;
                queue.push_back(n);
            }
        int ends = 0;
        for (size_t q = 0; q < queue.size(); ++q) {
            int degree = 0;
            for (int d = 0; d < 4; ++d) {
                const int n = Step(queue[q], d);
                if (n == head) ++degree;
                if (!Free(n)) continue;
                ++degree;
                if (!seen[static_cast<size_t>(n)]) {
                    seen[static_cast<size_t>(n)] = 1;
                    queue.push_back(n);
                }
            }
            if (degree <= 1 && ++ends > 1) return false;
        }
        return static_cast<int>(queue.size()) == m_left;
    }
    bool Search(int head) {
        if (m_left == 0) return true;
        for (int d = 0; d < 4; ++d) {
            const int n = Step(head, d);
            if (!Free(n)) continue;
            m_free[static_cast<size_t>(n)] = 0;
            --m_left;
            if (CanFinish(n) && Search(n)) return true;
            m_free[static_cast<size_t>(n)] = 1;
            ++m_left;
        }
        return false;
    }

    int m_w, m_h, m_start = 0, m_left = 0;
    std::vector<char> m_free;
};

void RunPruned(benchmark::State& state, const std::vector<fill::FillLevelModel>& levels) {
    int outOfSteps = 0, solved = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        outOfSteps = solved = 0;
        steps = 0;
        for (const auto& level : levels) {
            const auto result = fill::Solve(level);
            outOfSteps += result.outcome == fill::SolveResult::Outcome::OutOfSteps;
            solved += result.outcome == fill::SolveResult::Outcome::Solved;
            steps += result.steps;
        }
    }
    if (outOfSteps > 0) state.SkipWithError("a grid used up the budget");
    state.counters["solved"] = solved;
    state.counters["out of steps"] = outOfSteps;
    state.counters["steps"] = static_cast<double>(steps);
}

void RunPlain(benchmark::State& state, const std::vector<fill::FillLevelModel>& levels) {
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const auto& level : levels) solved += PlainPrunedSearch(level).Run();
    }
    state.counters["solved"] = solved;
}

void BM_PrunedRandomSet(benchmark::State& state) {
    RunPruned(state, RandomSet());
}
BENCHMARK(BM_PrunedRandomSet)->Unit(benchmark::kMillisecond);

void BM_PlainPrunedRandomSet(benchmark::State& state) {
    RunPlain(state, RandomSet());
}
BENCHMARK(BM_PlainPrunedRandomSet)->Unit(benchmark::kMillisecond);

void BM_PrunedTwoGrids(benchmark::State& state) {
    RunPruned(state, TwoGrids());
}
BENCHMARK(BM_PrunedTwoGrids)->Unit(benchmark::kMicrosecond);

void BM_PlainPrunedTwoGrids(benchmark::State& state) {
    RunPlain(state, TwoGrids());
}
BENCHMARK(BM_PlainPrunedTwoGrids)->Unit(benchmark::kMicrosecond);

}  // namespace
