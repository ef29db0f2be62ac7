#pragma once
// The fewest moves by the plainest breadth-first search over the blocks' places, a layer at a
// time, every slide of every block looked at and the door tested on each position of a layer:
// the count the solver's savings must leave as it is.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <vector>

#include "modes/block/escape/rules/EscapeSolver.h"

namespace escapetest {

// The moves (the slides and the escape), 0 when the door can never be opened, nothing when more
// than maxStates positions were seen. Levels of at most 16 blocks.
inline std::optional<int> PlainMoves(const escape::EscapeLevelModel& level, size_t maxStates = 2'000'000) {
    const escape::SlideSpace space(level);
    const size_t stride = static_cast<size_t>(space.Stride());
    EXPECT_LE(stride, 16u);
    // A position is 4 bits a block; the seen ones sit in an open-addressed table, never all ones.
    constexpr uint64_t kFree = ~uint64_t{0};
    std::vector<uint64_t> table(1 << 16, kFree);
    size_t seen = 0;
    // The product's top bits, which every block's place reaches.
    auto slot = [&](uint64_t key) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(table.size())));
    };
    auto insert = [&](uint64_t key) {
        if (2 * (seen + 1) > table.size()) {
            std::vector<uint64_t> old(table.size() * 2, kFree);
            old.swap(table);
            for (uint64_t k : old)
                if (k != kFree) {
                    size_t at = slot(k);
                    while (table[at] != kFree) at = (at + 1) & (table.size() - 1);
                    table[at] = k;
                }
        }
        size_t at = slot(key);
        for (; table[at] != kFree; at = (at + 1) & (table.size() - 1))
            if (table[at] == key) return false;
        table[at] = key;
        ++seen;
        return true;
    };
    std::vector<uint8_t> state = space.Start(), occupied;
    uint64_t start = 0;
    for (size_t b = 0; b < stride; ++b) start |= static_cast<uint64_t>(state[b]) << (4 * b);
    std::vector<uint64_t> layer{start}, next;
    insert(start);
    auto unpack = [&](uint64_t key) {
        for (size_t b = 0; b < stride; ++b) state[b] = static_cast<uint8_t>(key >> (4 * b) & 15);
        space.Occupy(state.data(), occupied);
    };
    for (int depth = 0; !layer.empty(); ++depth) {
        for (uint64_t key : layer) {
            unpack(key);
            if (space.Open(state.data(), occupied)) return depth + 1;
        }
        next.clear();
        for (uint64_t key : layer) {
            if (seen > maxStates) return std::nullopt;
            unpack(key);
            space.ForEachMove(state.data(), occupied, [&](int b, int q) {
                const uint64_t moved = (key & ~(uint64_t{15} << (4 * b))) | static_cast<uint64_t>(q)
                                                                                << (4 * b);
                if (insert(moved)) next.push_back(moved);
            });
        }
        layer.swap(next);
    }
    return 0;
}

}  // namespace escapetest
