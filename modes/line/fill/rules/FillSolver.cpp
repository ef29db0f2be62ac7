#include "modes/line/fill/rules/FillSolver.h"

#include <algorithm>
#include <unordered_map>

namespace fill {
namespace {

// Up, down, right, left: the order in which steps are tried.
constexpr int kDirections = 4;

bool Fits(const FillLevelModel& level) {
    return level.width >= 1 && level.height >= 1 && level.width <= kMaxSide && level.height <= kMaxSide &&
           level.point >= 0 && level.point < level.width * level.height;
}

// The cell one step from id in direction dir, or -1 off the grid.
int Neighbour(int id, int dir, int w, int h) {
    switch (dir) {
        case 0:
            return id >= w ? id - w : -1;
        case 1:
            return id < (h - 1) * w ? id + w : -1;
        case 2:
            return id % w != w - 1 ? id + 1 : -1;
        case 3:
            return id % w != 0 ? id - 1 : -1;
        default:
            return -1;
    }
}

SolveResult Finish(SolveResult::Outcome outcome, std::vector<int> path, int64_t steps) {
    SolveResult result;
    result.outcome = outcome;
    if (outcome == SolveResult::Outcome::Solved) result.answer = std::move(path);
    result.steps = steps;
    return result;
}

}  // namespace

// One loop turn per attempted step, as the budget counts them, over flat tables: for each cell
// and direction the cell a step reaches, and one flag per cell for the path. A step off the
// grid, into a hole or onto the start "reaches" the cell it starts from, which is on the path,
// so every failed step is one test; the fifth direction, tried after a cell's last child came
// back, reaches nothing in the same way. The search's place is one number, cell and direction
// together, so trying the next direction is an increment and stepping back a pop.
SolveResult SolveExhaustive(const FillLevelModel& level, int64_t tryCount) {
    if (!Fits(level)) return {};
    const int w = level.width, h = level.height, cells = w * h, start = level.point;
    std::vector<uint8_t> hole(cells, 0);
    if (level.blank)
        for (int b : *level.blank)
            if (b >= 0 && b < cells) hole[b] = 1;
    const int need = cells - level.HoleCount();
    if (need <= 1) return Finish(SolveResult::Outcome::Solved, {start}, 0);

    constexpr int kStride = 8;  // four directions, the fifth that reaches nothing, padding
    std::vector<int> next(static_cast<size_t>(cells) * kStride);
    for (int id = 0; id < cells; ++id)
        for (int d = 0; d < kStride; ++d) {
            const int n = Neighbour(id, d, w, h);
            next[id * kStride + d] = (n < 0 || hole[n] || n == start) ? id : n;
        }
    std::vector<uint8_t> onPath(cells, 0);
    // For each cell of the path but the last, where the search stands in it: the cell times
    // kStride plus the direction taken from it.
    std::vector<int> taken(cells);
    const int* step = next.data();
    uint8_t* visited = onPath.data();
    int* stack = taken.data();
    int depth = 0;  // cells on the path after the start
    visited[start] = 1;
    int at = start * kStride;  // the cell whose directions are tried, and the next direction
    int64_t budget = tryCount;
    for (;;) {
        if (--budget < 0) return Finish(SolveResult::Outcome::OutOfSteps, {}, tryCount);
        const int n = step[at];
        if (!visited[n]) {
            stack[depth++] = at;
            visited[n] = 1;
            at = n * kStride;
            if (depth + 1 == need) {
                std::vector<int> path{start};
                for (int i = 1; i < depth; ++i) path.push_back(stack[i] / kStride);
                path.push_back(n);
                return Finish(SolveResult::Outcome::Solved, std::move(path), tryCount - budget);
            }
            continue;
        }
        if ((++at & (kStride - 1)) < kDirections) continue;
        if (depth == 0) return Finish(SolveResult::Outcome::NoPath, {}, tryCount - budget);
        // Every direction of the cell is used: step back to the cell before it.
        visited[at / kStride] = 0;
        at = stack[--depth] + 1;
    }
}

// The same loop, one turn per attempted step, but a step into a cell is taken back at once
// when the cells left cannot all follow it on one path:
// - parity: a path alternates the two colours of the grid's checkerboard, so from the start
//   the cells to cover must hold as many of the start's colour as of the other, or one more;
// - connectivity: every cell left must be reachable from the head through cells left;
// - dead ends: a cell left with at most one free neighbour (the head counts) can only be the
//   path's last cell, and there is one last cell.
// Each test only ever refuses a subtree that holds no covering path, so the first answer in
// the direction order is the same as the exhaustive search's; only the steps differ.
SolveResult Solve(const FillLevelModel& level, int64_t tryCount) {
    if (!Fits(level)) return {};
    const int w = level.width, h = level.height, cells = w * h, start = level.point;
    std::vector<uint8_t> hole(cells, 0);
    if (level.blank)
        for (int b : *level.blank)
            if (b >= 0 && b < cells) hole[b] = 1;
    const int need = cells - level.HoleCount();
    if (need <= 1) return Finish(SolveResult::Outcome::Solved, {start}, 0);

    int sameColour = 0;
    for (int id = 0; id < cells; ++id)
        if (!hole[id] && ((id / w + id % w) & 1) == ((start / w + start % w) & 1)) ++sameColour;
    if (sameColour != (need + 1) / 2) return Finish(SolveResult::Outcome::NoPath, {}, 0);

    constexpr int kStride = 8;
    std::vector<int> next(static_cast<size_t>(cells) * kStride);
    for (int id = 0; id < cells; ++id)
        for (int d = 0; d < kStride; ++d) {
            const int n = Neighbour(id, d, w, h);
            next[id * kStride + d] = (n < 0 || hole[n] || n == start) ? id : n;
        }
    std::vector<uint8_t> onPath(cells, 0);
    std::vector<int> taken(cells);
    std::vector<int> queue(cells);
    std::vector<int> seenAt(cells, -1);
    int mark = 0;
    const int* step = next.data();
    uint8_t* visited = onPath.data();
    int* stack = taken.data();

    // Whether the cells not on the path (`left` of them) can follow `head` on one path.
    auto canFinish = [&](int head, int left) {
        ++mark;
        int ends = 0, reached = 0, tail = 0;
        for (int d = 0; d < kDirections; ++d) {
            const int n = step[head * kStride + d];
            if (!visited[n] && seenAt[n] != mark) {
                seenAt[n] = mark;
                queue[tail++] = n;
            }
        }
        for (int q = 0; q < tail; ++q) {
            const int u = queue[q];
            ++reached;
            int free = 0;
            for (int d = 0; d < kDirections; ++d) {
                const int n = step[u * kStride + d];
                if (n == u) continue;
                if (n == head) {
                    ++free;
                } else if (!visited[n]) {
                    ++free;
                    if (seenAt[n] != mark) {
                        seenAt[n] = mark;
                        queue[tail++] = n;
                    }
                }
            }
            if (free <= 1 && ++ends > 1) return false;
        }
        return reached == left;
    };

    int depth = 0;
    visited[start] = 1;
    int at = start * kStride;
    int64_t budget = tryCount;
    for (;;) {
        if (--budget < 0) return Finish(SolveResult::Outcome::OutOfSteps, {}, tryCount);
        const int n = step[at];
        if (!visited[n]) {
            if (depth + 2 == need) {
                // The path: the start, the cells stepped into from the stack, the head, n.
                std::vector<int> answer{start};
                for (int i = 1; i < depth; ++i) answer.push_back(stack[i] / kStride);
                if (depth > 0) answer.push_back(at / kStride);
                answer.push_back(n);
                return Finish(SolveResult::Outcome::Solved, std::move(answer), tryCount - budget);
            }
            visited[n] = 1;
            if (canFinish(n, need - depth - 2)) {
                stack[depth++] = at;
                at = n * kStride;
                continue;
            }
            visited[n] = 0;  // nothing covers the rest from there: the step is taken back
        }
        if ((++at & (kStride - 1)) < kDirections) continue;
        if (depth == 0) return Finish(SolveResult::Outcome::NoPath, {}, tryCount - budget);
        visited[at / kStride] = 0;
        at = stack[--depth] + 1;
    }
}

SolveResult SolveByLists(const FillLevelModel& level, int64_t tryCount) {
    if (!Fits(level)) return {};
    const int w = level.width, h = level.height, start = level.point;
    const std::vector<int> blank = level.blank.value_or(std::vector<int>{});
    const int need = w * h - static_cast<int>(blank.size());
    auto nextId = [&](int id, int dir) {
        const int n = Neighbour(id, dir, w, h);
        if (n < 0 || n == start || std::find(blank.begin(), blank.end(), n) != blank.end()) return id;
        return n;
    };
    std::vector<int> path{start};
    std::unordered_map<int, int> tryDirection;
    int c = start, d = 0;
    int64_t budget = tryCount;
    for (;;) {
        if (static_cast<int>(path.size()) == need)
            return Finish(SolveResult::Outcome::Solved, path, tryCount - budget);
        if (--budget < 0) return Finish(SolveResult::Outcome::OutOfSteps, {}, tryCount);
        const int n = nextId(c, d);
        tryDirection[c] = d;
        if (n != c && std::find(path.begin(), path.end(), n) == path.end()) {
            path.push_back(n);
            tryDirection[n] = 0;
            c = n;
            d = 0;
            continue;
        }
        if (n == c && c == start) {
            if (++d > kDirections - 1) return Finish(SolveResult::Outcome::NoPath, {}, tryCount - budget);
            continue;
        }
        if (++d <= kDirections - 1) continue;
        tryDirection.erase(c);
        c = path[path.size() - 2];
        d = tryDirection[c] + 1;
        path.pop_back();
    }
}

std::string NoPathMessage(int level) {
    return "失败！" + std::to_string(level);
}

std::string OutOfStepsMessage(int64_t tryCount, int level) {
    return "尝试次数超过" + std::to_string(tryCount) +
           ",请检查关卡数据设置是否有解:::" + std::to_string(level);
}

}  // namespace fill
