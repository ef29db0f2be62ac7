#include "modes/block/escape/rules/EscapeSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "modes/block/escape/rules/EscapeLevelText.h"

namespace escape {

namespace {

using D = ENUM_DIRECTION;

// A set of positions of `stride` bytes each, kept in the order they were added: open addressing
// over their indices, grown at half load.
class StateSet {
public:
    explicit StateSet(int stride) : m_stride(static_cast<size_t>(stride)) { m_table.assign(1024, 0); }

    size_t Size() const { return m_states.size() / m_stride; }
    const uint8_t* At(size_t i) const { return m_states.data() + i * m_stride; }
    std::vector<uint8_t> Take() { return std::move(m_states); }

    // The state's index, added when new.
    std::pair<uint32_t, bool> Insert(const uint8_t* state) {
        if ((Size() + 1) * 2 > m_table.size()) Grow();
        size_t slot = Hash(state) & (m_table.size() - 1);
        for (;; slot = (slot + 1) & (m_table.size() - 1)) {
            const uint32_t held = m_table[slot];
            if (held == 0) break;
            if (std::memcmp(At(held - 1), state, m_stride) == 0) return {held - 1, false};
        }
        const auto index = static_cast<uint32_t>(Size());
        m_states.insert(m_states.end(), state, state + m_stride);
        m_table[slot] = index + 1;
        return {index, true};
    }
    // The state's index, or -1.
    int64_t Find(const uint8_t* state) const {
        for (size_t slot = Hash(state) & (m_table.size() - 1);; slot = (slot + 1) & (m_table.size() - 1)) {
            const uint32_t held = m_table[slot];
            if (held == 0) return -1;
            if (std::memcmp(At(held - 1), state, m_stride) == 0) return held - 1;
        }
    }

private:
    uint64_t Hash(const uint8_t* s) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (size_t i = 0; i < m_stride; ++i) h = (h ^ s[i]) * 0x100000001B3ull;
        return h ^ (h >> 29);
    }
    void Grow() {
        std::vector<uint32_t> table(m_table.size() * 2, 0);
        for (uint32_t held : m_table) {
            if (!held) continue;
            size_t slot = Hash(At(held - 1)) & (table.size() - 1);
            while (table[slot]) slot = (slot + 1) & (table.size() - 1);
            table[slot] = held;
        }
        m_table = std::move(table);
    }

    size_t m_stride;
    std::vector<uint8_t> m_states;
    std::vector<uint32_t> m_table;
};

// The fast form of the search, for boards of at most 64 cells and 16 blocks (every shipped
// level): a position is 4 bits a block in one word, the board's cells one bit each.
class PackedSpace {
public:
    static bool Fits(const EscapeLevelModel& level) {
        return level.m_nColumn * level.m_nRow <= 64 && level.m_listEscapeCellData.size() <= 16;
    }

    explicit PackedSpace(const EscapeLevelModel& level) {
        const int w = level.m_nColumn;
        const D door = DoorSide(level.m_nMapOut, w, level.m_nRow);
        for (size_t b = 0; b < level.m_listEscapeCellData.size(); ++b) {
            const EscapeCellDataModel& record = level.m_listEscapeCellData[b];
            Piece piece;
            piece.horizontal = record.IsHorizontal();
            const int first = *std::min_element(record.m_listPosIndex.begin(), record.m_listPosIndex.end());
            const int line = piece.horizontal ? first / w : first % w;
            piece.length = static_cast<int>(record.m_listPosIndex.size());
            piece.span = piece.horizontal ? w : level.m_nRow;
            for (int q = 0; q < piece.span; ++q)
                piece.bit[q] = uint64_t{1} << (piece.horizontal ? line * w + q : q * w + line);
            for (int p = 0; p + piece.length <= piece.span; ++p)
                for (int j = 0; j < piece.length; ++j) piece.mask[p] |= piece.bit[p + j];
            m_start |= static_cast<uint64_t>(piece.horizontal ? first % w : first / w) << (4 * b);
            if (record.m_bEscape) {
                m_escape = static_cast<int>(b);
                const bool high = door == D::EM_RIGHT || door == D::EM_UP;
                for (int p = 0; p + piece.length <= piece.span; ++p)
                    for (int q = high ? p + piece.length : 0; q < (high ? piece.span : p); ++q)
                        m_path[p] |= piece.bit[q];
            }
            m_pieces.push_back(piece);
        }
    }

    uint64_t Start() const { return m_start; }
    static int At(uint64_t state, int b) { return static_cast<int>((state >> (4 * b)) & 15); }
    uint64_t Occupancy(uint64_t state) const {
        uint64_t taken = 0;
        for (size_t b = 0; b < m_pieces.size(); ++b)
            taken |= m_pieces[b].mask[At(state, static_cast<int>(b))];
        return taken;
    }
    bool Open(uint64_t state, uint64_t taken) const { return !(taken & m_path[At(state, m_escape)]); }
    // Every slide from the state: f(next state, its cells taken, the block moved); none of the
    // block `skip` (-1: none skipped).
    template <class F>
    void ForEachMove(uint64_t state, uint64_t taken, int skip, F&& f) const {
        for (size_t b = 0; b < m_pieces.size(); ++b) {
            if (static_cast<int>(b) == skip) continue;
            const Piece& piece = m_pieces[b];
            const int shift = 4 * static_cast<int>(b);
            const int p = At(state, static_cast<int>(b));
            const uint64_t cleared = state & ~(uint64_t{15} << shift);
            const uint64_t others = taken & ~piece.mask[p];
            const int block = static_cast<int>(b);
            for (int q = p - 1; q >= 0 && !(taken & piece.bit[q]); --q)
                f(cleared | static_cast<uint64_t>(q) << shift, others | piece.mask[q], block);
            for (int q = p + 1; q + piece.length <= piece.span && !(taken & piece.bit[q + piece.length - 1]);
                 ++q)
                f(cleared | static_cast<uint64_t>(q) << shift, others | piece.mask[q], block);
        }
    }
    std::vector<uint8_t> Unpack(uint64_t state) const {
        std::vector<uint8_t> out(m_pieces.size());
        for (size_t b = 0; b < out.size(); ++b) out[b] = static_cast<uint8_t>(At(state, static_cast<int>(b)));
        return out;
    }

private:
    struct Piece {
        bool horizontal = true;
        int length = 1;
        int span = 1;
        uint64_t bit[16] = {};   // the cell at each place along its line
        uint64_t mask[16] = {};  // the cells it covers from each place
    };
    std::vector<Piece> m_pieces;
    uint64_t m_start = 0;
    int m_escape = 0;
    uint64_t m_path[16] = {};  // the cells between the escape block at each place and the door
};

// Packed positions in the order added: open addressing, grown at half load. The table holds the
// positions alone, so a search's table stays small enough for the processor's caches; Find walks
// the same table to the position and reads its index from a second one only when Indexed.
template <bool Indexed>
class PackedSet {
public:
    PackedSet() {
        m_table.assign(1 << 12, kEmpty);
        if constexpr (Indexed) m_index.assign(m_table.size(), 0);
    }

    // True when the state is new; it then has index Size() - 1.
    bool Insert(uint64_t state) {
        if (state == kEmpty) {
            if (m_emptyIndex >= 0) return false;
            m_emptyIndex = static_cast<int64_t>(m_states.size());
            m_states.push_back(state);
            return true;
        }
        if ((m_states.size() + 1) * 2 > m_table.size()) Grow();
        const size_t mask = m_table.size() - 1;
        for (size_t slot = Hash(state) & mask;; slot = (slot + 1) & mask) {
            if (m_table[slot] == state) return false;
            if (m_table[slot] == kEmpty) {
                m_table[slot] = state;
                if constexpr (Indexed) m_index[slot] = static_cast<uint32_t>(m_states.size());
                m_states.push_back(state);
                return true;
            }
        }
    }
    int64_t Find(uint64_t state) const requires Indexed {
        if (state == kEmpty) return m_emptyIndex;
        const size_t mask = m_table.size() - 1;
        for (size_t slot = Hash(state) & mask;; slot = (slot + 1) & mask) {
            if (m_table[slot] == state) return m_index[slot];
            if (m_table[slot] == kEmpty) return -1;
        }
    }
    size_t Size() const { return m_states.size(); }
    uint64_t At(size_t i) const { return m_states[i]; }

private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    static size_t Hash(uint64_t x) {
        x ^= x >> 31;
        x *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x ^ (x >> 29));
    }
    void Grow() {
        std::vector<uint64_t> table(m_table.size() * 2, kEmpty);
        std::vector<uint32_t> index(Indexed ? table.size() : 0, 0);
        const size_t mask = table.size() - 1;
        for (size_t i = 0; i < m_table.size(); ++i) {
            if (m_table[i] == kEmpty) continue;
            size_t slot = Hash(m_table[i]) & mask;
            while (table[slot] != kEmpty) slot = (slot + 1) & mask;
            table[slot] = m_table[i];
            if constexpr (Indexed) index[slot] = m_index[i];
        }
        m_table = std::move(table);
        m_index = std::move(index);
    }

    std::vector<uint64_t> m_table;
    std::vector<uint32_t> m_index;
    std::vector<uint64_t> m_states;
    int64_t m_emptyIndex = -1;
};

// Positions by key: open addressing over the keys alone, grown at half load, so a search's
// tables stay small enough for the processor's caches.
template <class Key>
class KeySet {
public:
    // Sized for the positions of a hard board, so most searches never regrow.
    KeySet() { m_table.assign(1 << 17, kEmpty); }

    // Brings the key's slot towards the cache before a look-up asks for it.
    void Prefetch(Key key) const { __builtin_prefetch(&m_table[Hash(key) & (m_table.size() - 1)]); }

    // True when the key is new.
    bool Insert(Key key) {
        if (key == kEmpty) return !std::exchange(m_hasEmpty, true);
        if ((m_size + 1) * 2 > m_table.size()) Grow();
        const size_t mask = m_table.size() - 1;
        for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            if (m_table[slot] == key) return false;
            if (m_table[slot] == kEmpty) {
                m_table[slot] = key;
                ++m_size;
                return true;
            }
        }
    }

private:
    static constexpr Key kEmpty = static_cast<Key>(~Key{0});
    static size_t Hash(Key key) {
        uint64_t x = key;
        x ^= x >> 31;
        x *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x ^ (x >> 29));
    }
    void Grow() {
        std::vector<Key> table(m_table.size() * 2, kEmpty);
        const size_t mask = table.size() - 1;
        for (Key key : m_table) {
            if (key == kEmpty) continue;
            size_t slot = Hash(key) & mask;
            while (table[slot] != kEmpty) slot = (slot + 1) & mask;
            table[slot] = key;
        }
        m_table = std::move(table);
    }

    std::vector<Key> m_table;
    size_t m_size = 0;
    bool m_hasEmpty = false;
};

// Breadth first over packed positions, each tested as it is found: the first open one is the
// nearest. A position's key is its blocks' places in mixed radix (`radix`, one factor a block),
// small enough for 32 bits on the shipped boards; the queue keeps the packed positions.
//
// Savings that leave the search's order, and so its answer, as it is:
// - The block that moved last is not moved again: every place it can reach is one slide from
//   the position before, so it was found there already.
// - A position's slides are listed first and their slots fetched ahead of the look-ups, which are
//   what the search waits for.
template <class Key>
SolveResult SolvePackedBy(const PackedSpace& packed, const SlideSpace& space,
                          const std::vector<uint64_t>& radix, int64_t maxStates) {
    SolveResult result;
    // A found position: its key, and the position it was found from with the block that moved in
    // one word (5 bits for the block, so a search is held under 2^27 positions). Kept small: the
    // search streams through these.
    struct Found {
        uint64_t state;
        Key key;
        uint32_t link;
        uint32_t Parent() const { return link >> 5; }
        int Moved() const { return static_cast<int>(link & 31) - 1; }
    };
    auto link = [](size_t parent, int moved) {
        return static_cast<uint32_t>(parent << 5 | static_cast<uint32_t>(moved + 1));
    };
    constexpr int kNone = -1;
    maxStates = std::min<int64_t>(maxStates, (int64_t{1} << 27) - 16 * 15);
    std::vector<Found> found;
    found.reserve(1 << 16);
    KeySet<Key> seen;
    auto solved = [&](size_t i) {
        for (size_t at = i; at != 0; at = found[at].Parent()) {
            const uint64_t from = found[found[at].Parent()].state, to = found[at].state;
            const int b = found[at].Moved();
            result.slides.push_back(space.Slide(b, PackedSpace::At(from, b), PackedSpace::At(to, b)));
        }
        std::reverse(result.slides.begin(), result.slides.end());
        result.outcome = SolveResult::Outcome::Solved;
        result.moves = static_cast<int>(result.slides.size()) + 1;
        result.states = static_cast<int64_t>(found.size());
        return result;
    };
    {
        const uint64_t start = packed.Start();
        uint64_t key = 0;
        for (int b = 0; b < space.Stride(); ++b)
            key += static_cast<uint64_t>(PackedSpace::At(start, b)) * radix[b];
        seen.Insert(static_cast<Key>(key));
        found.push_back({start, static_cast<Key>(key), link(0, kNone)});
        if (packed.Open(start, packed.Occupancy(start))) return solved(0);
    }
    // At most 16 blocks with at most 15 other places each.
    struct Next {
        uint64_t state;
        uint64_t taken;
        Key key;
        int block;
    };
    std::array<Next, 16 * 15> next;
    for (size_t i = 0; i < found.size(); ++i) {
        if (static_cast<int64_t>(found.size()) >= maxStates) {
            result.outcome = SolveResult::Outcome::OutOfStates;
            result.states = static_cast<int64_t>(found.size());
            return result;
        }
        const Found here = found[i];
        size_t count = 0;
        packed.ForEachMove(
            here.state, packed.Occupancy(here.state), here.Moved(), [&](uint64_t n, uint64_t taken, int b) {
                // One block moved: its place changes, the others' do not.
                const Key key =
                    static_cast<Key>(here.key + (static_cast<uint64_t>(PackedSpace::At(n, b)) -
                                                 static_cast<uint64_t>(PackedSpace::At(here.state, b))) *
                                                    radix[static_cast<size_t>(b)]);
                seen.Prefetch(key);
                next[count++] = {n, taken, key, b};
            });
        for (size_t k = 0; k < count; ++k) {
            const Key key = next[k].key;
            if (!seen.Insert(key)) continue;
            found.push_back({next[k].state, key, link(i, next[k].block)});
            if (packed.Open(next[k].state, next[k].taken)) return solved(found.size() - 1);
        }
    }
    result.outcome = SolveResult::Outcome::NoSolution;
    result.states = static_cast<int64_t>(found.size());
    return result;
}

SolveResult SolvePacked(const EscapeLevelModel& level, const SlideSpace& space, int64_t maxStates) {
    const PackedSpace packed(level);
    // Mixed radix over the places each block has; nibbles when that does not fit 32 bits.
    std::vector<uint64_t> radix;
    uint64_t product = 1;
    for (const EscapeCellDataModel& record : level.m_listEscapeCellData) {
        radix.push_back(product);
        const int span = record.IsHorizontal() ? level.m_nColumn : level.m_nRow;
        product *= static_cast<uint64_t>(span - static_cast<int>(record.m_listPosIndex.size()) + 1);
        if (product >= 0xFFFFFFFFull) break;
    }
    if (product < 0xFFFFFFFFull) return SolvePackedBy<uint32_t>(packed, space, radix, maxStates);
    radix.clear();
    for (int b = 0; b < space.Stride(); ++b) radix.push_back(uint64_t{1} << (4 * b));
    return SolvePackedBy<uint64_t>(packed, space, radix, maxStates);
}

Reach ExplorePacked(const EscapeLevelModel& level, const std::vector<uint8_t>& start, int stride,
                    int64_t maxStates) {
    Reach reach;
    reach.stride = stride;
    const PackedSpace packed(level);
    uint64_t first = 0;
    for (size_t b = 0; b < start.size(); ++b) first |= static_cast<uint64_t>(start[b] & 15) << (4 * b);
    PackedSet<true> seen;
    std::vector<uint32_t> open;
    seen.Insert(first);
    for (size_t i = 0; i < seen.Size(); ++i) {
        const uint64_t state = seen.At(i);
        const uint64_t taken = packed.Occupancy(state);
        if (packed.Open(state, taken)) open.push_back(static_cast<uint32_t>(i));
        if (static_cast<int64_t>(seen.Size()) >= maxStates) {
            reach.complete = false;
            continue;
        }
        packed.ForEachMove(state, taken, -1, [&](uint64_t next, uint64_t, int) { seen.Insert(next); });
    }
    reach.toOpen.assign(seen.Size(), -1);
    for (uint32_t i : open) reach.toOpen[i] = 0;
    for (size_t head = 0; head < open.size(); ++head) {
        const uint32_t i = open[head];
        const uint64_t state = seen.At(i);
        packed.ForEachMove(state, packed.Occupancy(state), -1, [&](uint64_t next, uint64_t, int) {
            const int64_t j = seen.Find(next);
            if (j >= 0 && reach.toOpen[static_cast<size_t>(j)] < 0) {
                reach.toOpen[static_cast<size_t>(j)] = reach.toOpen[i] + 1;
                open.push_back(static_cast<uint32_t>(j));
            }
        });
    }
    reach.states.reserve(seen.Size() * static_cast<size_t>(stride));
    for (size_t i = 0; i < seen.Size(); ++i) {
        const auto bytes = packed.Unpack(seen.At(i));
        reach.states.insert(reach.states.end(), bytes.begin(), bytes.end());
    }
    return reach;
}

}  // namespace

SlideSpace::SlideSpace(const EscapeLevelModel& level) : m_level(level), m_width(level.m_nColumn) {
    m_door = DoorSide(level.m_nMapOut, level.m_nColumn, level.m_nRow);
    for (size_t b = 0; b < level.m_listEscapeCellData.size(); ++b) {
        const EscapeCellDataModel& record = level.m_listEscapeCellData[b];
        Piece piece;
        piece.horizontal = record.IsHorizontal();
        const int first = record.m_listPosIndex[0];
        piece.line = piece.horizontal ? first / m_width : first % m_width;
        piece.length = static_cast<int>(record.m_listPosIndex.size());
        piece.span = piece.horizontal ? level.m_nColumn : level.m_nRow;
        if (record.m_bEscape) m_escape = static_cast<int>(b);
        m_blocks.push_back(piece);
    }
}

std::vector<uint8_t> SlideSpace::Start() const {
    std::vector<uint8_t> state;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const auto& cells = m_level.m_listEscapeCellData[b].m_listPosIndex;
        int lo = *std::min_element(cells.begin(), cells.end());
        state.push_back(static_cast<uint8_t>(m_blocks[b].horizontal ? lo % m_width : lo / m_width));
    }
    return state;
}

void SlideSpace::Occupy(const uint8_t* state, std::vector<uint8_t>& occupied) const {
    occupied.assign(static_cast<size_t>(m_level.m_nColumn * m_level.m_nRow), 0);
    for (size_t b = 0; b < m_blocks.size(); ++b)
        for (int j = 0; j < m_blocks[b].length; ++j)
            occupied[static_cast<size_t>(CellAt(m_blocks[b], state[b] + j))] = 1;
}

bool SlideSpace::Open(const uint8_t* state, const std::vector<uint8_t>& occupied) const {
    const Piece& e = m_blocks[static_cast<size_t>(m_escape)];
    const int p = state[m_escape];
    const bool towardsHigh = m_door == D::EM_RIGHT || m_door == D::EM_UP;
    const int from = towardsHigh ? p + e.length : 0;
    const int to = towardsHigh ? e.span : p;
    for (int q = from; q < to; ++q)
        if (occupied[static_cast<size_t>(CellAt(e, q))]) return false;
    return true;
}

SlideMove SlideSpace::Slide(int block, int from, int to) const {
    const bool horizontal = m_blocks[static_cast<size_t>(block)].horizontal;
    const D direction =
        to > from ? (horizontal ? D::EM_RIGHT : D::EM_UP) : (horizontal ? D::EM_LEFT : D::EM_DOWN);
    return {block, direction, std::abs(to - from)};
}

EscapeLevelModel SlideSpace::LevelAt(const uint8_t* state) const {
    EscapeLevelModel level = m_level;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        auto& cells = level.m_listEscapeCellData[b].m_listPosIndex;
        cells.clear();
        for (int j = 0; j < m_blocks[b].length; ++j) cells.push_back(CellAt(m_blocks[b], state[b] + j));
    }
    return level;
}

SolveResult Solve(const EscapeLevelModel& level, int64_t maxStates) {
    const SlideSpace space(level);
    if (PackedSpace::Fits(level)) return SolvePacked(level, space, maxStates);
    return SolveByBytes(space, maxStates);
}

SolveResult SolveByBytes(const SlideSpace& space, int64_t maxStates) {
    SolveResult result;
    const int stride = space.Stride();
    StateSet seen(stride);
    struct Step {
        uint32_t parent;
        int16_t block;
        uint8_t from, to;
    };
    std::vector<Step> steps;
    std::vector<uint8_t> next;
    std::vector<uint8_t> occupied;
    const std::vector<uint8_t> start = space.Start();
    seen.Insert(start.data());
    steps.push_back({0, -1, 0, 0});
    std::vector<uint8_t> current;
    for (size_t i = 0; i < seen.Size(); ++i) {
        // A copy: adding states may move the set's storage.
        current.assign(seen.At(i), seen.At(i) + stride);
        const uint8_t* state = current.data();
        space.Occupy(state, occupied);
        if (space.Open(state, occupied)) {
            for (size_t at = i; steps[at].block >= 0; at = steps[at].parent)
                result.slides.push_back(space.Slide(steps[at].block, steps[at].from, steps[at].to));
            std::reverse(result.slides.begin(), result.slides.end());
            result.outcome = SolveResult::Outcome::Solved;
            result.moves = static_cast<int>(result.slides.size()) + 1;
            result.states = static_cast<int64_t>(seen.Size());
            return result;
        }
        if (static_cast<int64_t>(seen.Size()) >= maxStates) {
            result.outcome = SolveResult::Outcome::OutOfStates;
            result.states = static_cast<int64_t>(seen.Size());
            return result;
        }
        next.assign(state, state + stride);
        space.ForEachMove(state, occupied, [&](int b, int q) {
            const uint8_t was = next[static_cast<size_t>(b)];
            next[static_cast<size_t>(b)] = static_cast<uint8_t>(q);
            if (seen.Insert(next.data()).second)
                steps.push_back(
                    {static_cast<uint32_t>(i), static_cast<int16_t>(b), was, static_cast<uint8_t>(q)});
            next[static_cast<size_t>(b)] = was;
        });
    }
    result.outcome = SolveResult::Outcome::NoSolution;
    result.states = static_cast<int64_t>(seen.Size());
    return result;
}

Reach Explore(const SlideSpace& space, const std::vector<uint8_t>& start, int64_t maxStates) {
    if (PackedSpace::Fits(space.Level()))
        return ExplorePacked(space.Level(), start, space.Stride(), maxStates);
    return ExploreByBytes(space, start, maxStates);
}

Reach ExploreByBytes(const SlideSpace& space, const std::vector<uint8_t>& start, int64_t maxStates) {
    Reach reach;
    reach.stride = space.Stride();
    StateSet seen(reach.stride);
    std::vector<uint8_t> next;
    std::vector<uint8_t> occupied;
    std::vector<uint32_t> open;
    std::vector<uint8_t> current;
    seen.Insert(start.data());
    for (size_t i = 0; i < seen.Size(); ++i) {
        // A copy: adding states may move the set's storage.
        current.assign(seen.At(i), seen.At(i) + reach.stride);
        const uint8_t* state = current.data();
        space.Occupy(state, occupied);
        if (space.Open(state, occupied)) open.push_back(static_cast<uint32_t>(i));
        if (static_cast<int64_t>(seen.Size()) >= maxStates) {
            reach.complete = false;
            continue;
        }
        next.assign(state, state + reach.stride);
        space.ForEachMove(state, occupied, [&](int b, int q) {
            const uint8_t was = next[static_cast<size_t>(b)];
            next[static_cast<size_t>(b)] = static_cast<uint8_t>(q);
            seen.Insert(next.data());
            next[static_cast<size_t>(b)] = was;
        });
    }
    // Back from every open position: a slide can always be slid back, so the moves are the same
    // both ways.
    reach.toOpen.assign(seen.Size(), -1);
    for (uint32_t i : open) reach.toOpen[i] = 0;
    for (size_t head = 0; head < open.size(); ++head) {
        const uint32_t i = open[head];
        const uint8_t* state = seen.At(i);
        space.Occupy(state, occupied);
        next.assign(state, state + reach.stride);
        space.ForEachMove(state, occupied, [&](int b, int q) {
            const uint8_t was = next[static_cast<size_t>(b)];
            next[static_cast<size_t>(b)] = static_cast<uint8_t>(q);
            const int64_t j = seen.Find(next.data());
            if (j >= 0 && reach.toOpen[static_cast<size_t>(j)] < 0) {
                reach.toOpen[static_cast<size_t>(j)] = reach.toOpen[i] + 1;
                open.push_back(static_cast<uint32_t>(j));
            }
            next[static_cast<size_t>(b)] = was;
        });
    }
    reach.states = seen.Take();
    return reach;
}

}  // namespace escape
