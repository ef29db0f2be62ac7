/*
 * Searches depth first for swipes that paint a whole level. It first works out the slide from
 * every paintable cell in each direction, then walks states made of the brush's cell and the
 * painted set, using its own stack and a set of states already seen. Slides that paint the most
 * new cells are tried first, so a solution tends to come early but need not be the shortest.
 */
#include "modes/line/hitline/rules/HitLineSolver.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace hitline {
namespace {

constexpr std::array<HitLineInputStatus, 4> kDirs = {HitLineInputStatus::UP, HitLineInputStatus::DOWN,
                                                     HitLineInputStatus::LEFT, HitLineInputStatus::RIGHT};

// A state: the brush's cell in the first word, then the painted set's bits.
using Key = std::vector<uint64_t>;

// Mixes in every word of the key, in order. Two keys with equal hashes are still told apart by
// comparison, so a clash costs only time.
struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t w : k) h = (h ^ w) * 1099511628211ull ^ (h >> 29);
        return static_cast<size_t>(h);
    }
};

struct Edge {
    int to = -1;
    std::vector<uint64_t> paints;  // bits of the cells the slide paints, its start included
};

}  // namespace

SolveResult Solve(const HitLineLevelModel& level, int64_t maxStates) {
    SolveResult result;
    const int cells = level.width * level.height;
    // Numbers the paintable cells from 0 so that the painted set takes one bit for each of them;
    // -1 marks the rest.
    std::vector<int> bit(static_cast<size_t>(cells), -1);
    int paintable = 0;
    for (int i = 0; i < cells; ++i)
        if (level.blocks[static_cast<size_t>(i)] > 0) bit[static_cast<size_t>(i)] = paintable++;
    // Rounds up to whole words: 70 paintable cells need 2.
    const size_t words = static_cast<size_t>(paintable + 63) / 64;
    if (level.start < 0 || level.start >= cells || bit[static_cast<size_t>(level.start)] < 0) return result;

    // Every slide from every paintable cell, by the board's own rule.
    std::vector<std::array<Edge, 4>> edges(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        if (bit[static_cast<size_t>(i)] < 0) continue;
        for (size_t d = 0; d < kDirs.size(); ++d) {
            const SlideEnd end = SlideFrom(level, i, kDirs[d]);
            Edge& e = edges[static_cast<size_t>(i)][d];
            // A blocked direction keeps `to` at -1, which the search reads as no move.
            if (end.to == i) continue;
            e.to = end.to;
            e.paints.assign(words, 0);
            const int step = StepOf(kDirs[d], level.width);
            // Begins at the slide's own start, as the board also paints the cell it leaves. Each
            // cell on the way is paintable, so `b` is never negative.
            for (int c = i;; c += step) {
                const int b = bit[static_cast<size_t>(c)];
                e.paints[static_cast<size_t>(b) / 64] |= uint64_t{1} << (b % 64);
                if (c == end.to) break;
            }
        }
    }
    auto count = [](const Key& k) {
        int n = 0;
        // Word 0 holds the brush's cell and must not be counted.
        for (size_t w = 1; w < k.size(); ++w) n += __builtin_popcountll(k[w]);
        return n;
    };

    struct Frame {
        Key key;
        std::array<int, 4> order;
        int next = 0;
        int via = -1;  // the direction that led here
    };
    std::unordered_set<Key, KeyHash> seen;
    Key start(words + 1, 0);
    start[0] = static_cast<uint64_t>(level.start);
    std::vector<Frame> stack;
    auto push = [&](Key key, int via) {
        // Ranks the four directions by how many unpainted cells each would paint. Blocked ones get
        // -1 and sort last, and the stable sort keeps ties in the order of kDirs.
        Frame f{std::move(key), {0, 1, 2, 3}, 0, via};
        const int at = static_cast<int>(f.key[0]);
        std::array<int, 4> gain{};
        for (int d = 0; d < 4; ++d) {
            const Edge& e = edges[static_cast<size_t>(at)][static_cast<size_t>(d)];
            if (e.to < 0) {
                gain[static_cast<size_t>(d)] = -1;
                continue;
            }
            for (size_t w = 0; w < words; ++w)
                gain[static_cast<size_t>(d)] += __builtin_popcountll(e.paints[w] & ~f.key[w + 1]);
        }
        std::stable_sort(f.order.begin(), f.order.end(), [&](int a, int b) {
            return gain[static_cast<size_t>(a)] > gain[static_cast<size_t>(b)];
        });
        stack.push_back(std::move(f));
    };
    seen.insert(start);
    push(start, -1);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        // Advancing `next` here lets the frame resume with its following direction once the deeper
        // search comes back. `top` must not be used after the push below, which may move the
        // stack's storage.
        const int d = top.order[static_cast<size_t>(top.next++)];
        const Edge& e = edges[static_cast<size_t>(top.key[0])][static_cast<size_t>(d)];
        if (e.to < 0) continue;
        Key next = top.key;
        next[0] = static_cast<uint64_t>(e.to);
        for (size_t w = 0; w < words; ++w) next[w + 1] |= e.paints[w];
        // Skipping states already seen stops the search from circling between the same cells
        // without painting anything new.
        if (!seen.insert(next).second) continue;
        result.states = static_cast<int64_t>(seen.size());
        if (count(next) == paintable) {
            // The first frame is the start and has no swipe behind it, so the path begins at frame
            // 1. The last swipe is added separately because its state was never pushed.
            for (size_t s = 1; s < stack.size(); ++s)
                result.swipes.push_back(kDirs[static_cast<size_t>(stack[s].via)]);
            result.swipes.push_back(kDirs[static_cast<size_t>(d)]);
            result.outcome = SolveResult::Outcome::Solved;
            return result;
        }
        // Tested after the win, so a solution found on the very state that passes the limit still
        // counts.
        if (result.states > maxStates) {
            result.outcome = SolveResult::Outcome::TooLarge;
            return result;
        }
        push(std::move(next), d);
    }
    // Every reachable state has been tried without a win, so the outcome keeps its initial value.
    result.states = static_cast<int64_t>(seen.size());
    return result;
}

}  // namespace hitline
