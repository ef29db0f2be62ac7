#include "modes/line/fill/rules/FillSolver.h"

#include <algorithm>

namespace fill {
namespace {

// Up, down, right, left: the order in which steps are tried.
constexpr int kDirections = 4;

class CellSet {
public:
    explicit CellSet(int cells) : m_words((cells + 63) / 64, 0) {}
    bool Has(int i) const { return (m_words[i >> 6] >> (i & 63)) & 1u; }
    void Add(int i) { m_words[i >> 6] |= uint64_t{1} << (i & 63); }
    void Remove(int i) { m_words[i >> 6] &= ~(uint64_t{1} << (i & 63)); }

private:
    std::vector<uint64_t> m_words;
};

}  // namespace

SolveResult Solve(const FillLevelModel& level, int64_t tryCount) {
    SolveResult result;
    const int w = level.width, h = level.height;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return result;
    const int cells = w * h;
    const int start = level.point;
    if (start < 0 || start >= cells) return result;

    std::vector<bool> hole(cells, false);
    if (level.blank)
        for (int b : *level.blank)
            if (b >= 0 && b < cells) hole[b] = true;
    const int need = cells - level.HoleCount();

    // For each cell and direction the cell a step reaches, or the cell itself when the step
    // leaves the grid or reaches a hole or the start.
    std::vector<int> next(static_cast<size_t>(cells) * kDirections);
    for (int id = 0; id < cells; ++id) {
        const int candidates[kDirections] = {
            id >= w ? id - w : -1,
            id < (h - 1) * w ? id + w : -1,
            id % w != w - 1 ? id + 1 : -1,
            id % w != 0 ? id - 1 : -1,
        };
        for (int d = 0; d < kDirections; ++d) {
            const int n = candidates[d];
            next[id * kDirections + d] = (n < 0 || hole[n] || n == start) ? id : n;
        }
    }

    CellSet onPath(cells);
    std::vector<int> tryDirection(cells, 0);  // the last direction tried from each path cell
    std::vector<int>& path = result.answer;
    path.reserve(cells);
    path.push_back(start);
    onPath.Add(start);
    int c = start, d = 0;
    int64_t budget = tryCount;
    for (;;) {
        if (static_cast<int>(path.size()) == need) {
            result.outcome = SolveResult::Outcome::Solved;
            break;
        }
        if (--budget < 0) {
            result.outcome = SolveResult::Outcome::OutOfSteps;
            break;
        }
        const int n = d < kDirections ? next[c * kDirections + d] : c;
        tryDirection[c] = d;
        if (n != c && !onPath.Has(n)) {
            path.push_back(n);
            onPath.Add(n);
            tryDirection[n] = 0;
            c = n;
            d = 0;
            continue;
        }
        if (n == c && c == start) {
            if (++d > kDirections - 1) {
                result.outcome = SolveResult::Outcome::NoPath;
                break;
            }
            continue;
        }
        if (++d <= kDirections - 1) continue;
        // Every direction of c is used: step back to the cell before it.
        onPath.Remove(c);
        path.pop_back();
        c = path.back();
        d = tryDirection[c] + 1;
    }
    result.steps = tryCount - std::max<int64_t>(budget, 0);
    if (result.outcome != SolveResult::Outcome::Solved) path.clear();
    return result;
}

std::string NoPathMessage(int level) {
    return "失败！" + std::to_string(level);
}

std::string OutOfStepsMessage(int64_t tryCount, int level) {
    return "尝试次数超过" + std::to_string(tryCount) +
           ",请检查关卡数据设置是否有解:::" + std::to_string(level);
}

}  // namespace fill
