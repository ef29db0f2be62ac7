#pragma once
// The fewest moves that solve an escape level, a move being one block slid any distance in one
// go and the escape block's leaving the last move: a breadth-first search over the blocks'
// positions, from the level's start until the way to the door is open or one slide opens it. The
// content test proves every shipped level with it and the generator measures its levels by it;
// players never see it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "modes/block/escape/rules/EscapeLevelModel.h"

namespace escape {

inline constexpr int64_t kMaxStates = 4'000'000;  // positions a search may visit

// One slide: the block (its place in the level's list), the way and the cells.
struct SlideMove {
    int block = 0;
    ENUM_DIRECTION direction = ENUM_DIRECTION::EM_NONE;
    int cells = 0;
    bool operator==(const SlideMove&) const = default;
};

struct SolveResult {
    enum class Outcome { Solved, NoSolution, OutOfStates };
    Outcome outcome = Outcome::NoSolution;
    int moves = 0;                  // the slides and the escape, when Solved
    std::vector<SlideMove> slides;  // a shortest way to open the door, when Solved
    int64_t states = 0;             // positions visited
};

// The level must be one CheckLevel accepts. Boards of at most 64 cells and 16 blocks are searched
// with a position packed in one word; others with a byte a block (SolveByBytes).
SolveResult Solve(const EscapeLevelModel& level, int64_t maxStates = kMaxStates);

// The positions of a level's blocks, one byte a block: its lowest column (a horizontal block) or
// row (a vertical one). The search and the generator work on these.
class SlideSpace {
public:
    // The level must be one CheckLevel accepts.
    explicit SlideSpace(const EscapeLevelModel& level);

    int Stride() const { return static_cast<int>(m_blocks.size()); }
    std::vector<uint8_t> Start() const;
    // The cells of the board: 1 where a block stands, 0 where none does.
    void Occupy(const uint8_t* state, std::vector<uint8_t>& occupied) const;
    // The way from the escape block to the door is free.
    bool Open(const uint8_t* state, const std::vector<uint8_t>& occupied) const;
    // Every slide from the state: f(block, new position), the nearest first each way.
    template <class F>
    void ForEachMove(const uint8_t* state, const std::vector<uint8_t>& occupied, F&& f) const {
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const Piece& piece = m_blocks[b];
            const int p = state[b];
            for (int q = p - 1; q >= 0 && !occupied[static_cast<size_t>(CellAt(piece, q))]; --q)
                f(static_cast<int>(b), q);
            for (int q = p + 1; q + piece.length - 1 < piece.span &&
                                !occupied[static_cast<size_t>(CellAt(piece, q + piece.length - 1))];
                 ++q)
                f(static_cast<int>(b), q);
        }
    }
    // When one block alone stands between the escape block and the door and one slide takes it
    // out of the way: that slide, to the nearest place that clears the way (the lower of two as
    // near).
    std::optional<SlideMove> Clearing(const uint8_t* state, const std::vector<uint8_t>& occupied) const;
    // The slide from position `from` to `to` of a block, as the board counts it.
    SlideMove Slide(int block, int from, int to) const;
    // The level with its blocks at the state's positions.
    EscapeLevelModel LevelAt(const uint8_t* state) const;
    const EscapeLevelModel& Level() const { return m_level; }

private:
    struct Piece {
        bool horizontal = true;
        int line = 0;    // its row (horizontal) or column
        int length = 1;  // cells
        int span = 1;    // cells along its axis: the width or the height
    };
    int CellAt(const Piece& piece, int at) const {
        return piece.horizontal ? piece.line * m_width + at : at * m_width + piece.line;
    }

    EscapeLevelModel m_level;
    int m_width = 1;
    int m_escape = 0;
    ENUM_DIRECTION m_door = ENUM_DIRECTION::EM_NONE;
    std::vector<Piece> m_blocks;
};

// Every position reachable from a start, each with the fewest slides that open the door from it
// (-1: it cannot be opened). States are Stride() bytes each, in `states`, the start first.
struct Reach {
    int stride = 0;
    std::vector<uint8_t> states;
    std::vector<int> toOpen;
    bool complete = true;  // false when maxStates stopped the search

    size_t Count() const { return stride ? states.size() / static_cast<size_t>(stride) : 0; }
    const uint8_t* State(size_t i) const { return states.data() + i * static_cast<size_t>(stride); }
};
Reach Explore(const SlideSpace& space, const std::vector<uint8_t>& start, int64_t maxStates = kMaxStates);

// The same searches a byte a block, for any board: what Solve and Explore do for the large ones.
SolveResult SolveByBytes(const SlideSpace& space, int64_t maxStates = kMaxStates);
Reach ExploreByBytes(const SlideSpace& space, const std::vector<uint8_t>& start,
                     int64_t maxStates = kMaxStates);

}  // namespace escape
