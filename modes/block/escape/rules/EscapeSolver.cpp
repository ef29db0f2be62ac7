#include "modes/block/escape/rules/EscapeSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// level): a position is 4 bits a block in one word. The board's cells are one bit each, twice
// over: row by row and column by column, so the cells along any block's line are neighbouring
// bits and its free run either way is one bit scan.
class PackedSpace {
public:
    static bool Fits(const EscapeLevelModel& level) {
        return level.m_nColumn * level.m_nRow <= 64 && level.m_listEscapeCellData.size() <= 16;
    }

    // The cells taken, row by row (bit r * width + c) and column by column (bit c * height + r).
    struct Taken {
        uint64_t rows = 0;
        uint64_t columns = 0;
    };

    explicit PackedSpace(const EscapeLevelModel& level) {
        const int w = level.m_nColumn, h = level.m_nRow;
        const D door = DoorSide(level.m_nMapOut, w, h);
        for (size_t b = 0; b < level.m_listEscapeCellData.size(); ++b) {
            const EscapeCellDataModel& record = level.m_listEscapeCellData[b];
            Piece piece;
            piece.horizontal = record.IsHorizontal();
            const int first = *std::min_element(record.m_listPosIndex.begin(), record.m_listPosIndex.end());
            const int line = piece.horizontal ? first / w : first % w;
            piece.length = static_cast<int>(record.m_listPosIndex.size());
            piece.span = piece.horizontal ? w : h;
            piece.places = piece.span - piece.length + 1;
            piece.offset = line * piece.span;
            piece.lineMask = (uint64_t{1} << piece.span) - 1;
            // The cell at place q along its line, on either board.
            auto row = [&](int q) { return uint64_t{1} << (piece.horizontal ? line * w + q : q * w + line); };
            auto column = [&](int q) {
                return uint64_t{1} << (piece.horizontal ? q * h + line : line * h + q);
            };
            for (int p = 0; p < piece.places; ++p)
                for (int j = 0; j < piece.length; ++j) {
                    piece.rows[p] |= row(p + j);
                    piece.columns[p] |= column(p + j);
                }
            m_start |= static_cast<uint64_t>(piece.horizontal ? first % w : first / w) << (4 * b);
            if (record.m_bEscape) {
                m_escape = static_cast<int>(b);
                m_escapeLine = line;
                const bool high = door == D::EM_RIGHT || door == D::EM_UP;
                for (int p = 0; p < piece.places; ++p)
                    for (int q = high ? p + piece.length : 0; q < (high ? piece.span : p); ++q)
                        m_path[p] |= row(q);
            }
            m_pieces.push_back(piece);
        }
        // The blocks across the escape block's line, by the cell where they cross it.
        const Piece& e = m_pieces[static_cast<size_t>(m_escape)];
        for (size_t b = 0; b < m_pieces.size(); ++b) {
            if (m_pieces[b].horizontal == e.horizontal) continue;
            const int line = m_pieces[b].offset / m_pieces[b].span;
            const int cell = e.horizontal ? m_escapeLine * w + line : line * w + m_escapeLine;
            m_across[cell] |= static_cast<uint16_t>(1u << b);
        }
    }

    int Blocks() const { return static_cast<int>(m_pieces.size()); }
    int Places(int b) const { return m_pieces[static_cast<size_t>(b)].places; }
    uint64_t Start() const { return m_start; }
    static int At(uint64_t state, int b) { return static_cast<int>((state >> (4 * b)) & 15); }
    static uint64_t Put(uint64_t state, int b, int q) {
        return (state & ~(uint64_t{15} << (4 * b))) | static_cast<uint64_t>(q) << (4 * b);
    }
    Taken Occupancy(uint64_t state) const {
        Taken taken;
        for (const Piece& piece : m_pieces) {
            const auto p = static_cast<size_t>(state & 15);
            taken.rows |= piece.rows[p];
            taken.columns |= piece.columns[p];
            state >>= 4;
        }
        return taken;
    }
    // The cells taken once block b has gone from place p to q.
    Taken Moved(Taken taken, int b, int p, int q) const {
        const Piece& piece = m_pieces[static_cast<size_t>(b)];
        return {(taken.rows & ~piece.rows[p]) | piece.rows[q],
                (taken.columns & ~piece.columns[p]) | piece.columns[q]};
    }
    // The lowest and highest places block b, now at p, can slide to.
    std::pair<int, int> Reach(int b, int p, Taken taken) const {
        const Piece& piece = m_pieces[static_cast<size_t>(b)];
        const uint64_t line =
            ((piece.horizontal ? taken.rows : taken.columns) >> piece.offset) & piece.lineMask;
        const uint64_t below = line & ((uint64_t{1} << p) - 1);
        const uint64_t above = (line | (uint64_t{1} << piece.span)) >> (p + piece.length);
        // Neither word is 0, so the scans need no test for it.
        return {63 - __builtin_clzll(below << 1 | 1), p + __builtin_ctzll(above)};
    }
    int Escape() const { return m_escape; }
    // The cells between the escape block at place p and the door that are taken.
    uint64_t InTheWay(int p, Taken taken) const { return taken.rows & m_path[p]; }
    // The way is shut by one cell (`inTheWay`, one bit) only, of a block across the line that
    // one slide takes out of it.
    bool OneSlideClears(uint64_t state, uint64_t inTheWay, Taken taken) const {
        const int cell = std::countr_zero(inTheWay);
        for (uint32_t across = m_across[cell]; across; across &= across - 1) {
            const int b = std::countr_zero(across);
            const Piece& piece = m_pieces[static_cast<size_t>(b)];
            const int p = At(state, b);
            if (!(piece.rows[p] & inTheWay)) continue;
            const auto [lo, hi] = Reach(b, p, taken);
            return hi > m_escapeLine || lo + piece.length - 1 < m_escapeLine;
        }
        return false;  // a block along the line itself, which never leaves it
    }
    // Every slide from the state: f(block, from, to), the nearest place first each way, as
    // SlideSpace lists them; none of the block `skip` (-1: none skipped).
    template <class F>
    void ForEachMove(uint64_t state, Taken taken, int skip, F&& f) const {
        for (int b = 0; b < Blocks(); ++b) {
            if (b == skip) continue;
            const int p = At(state, b);
            const auto [lo, hi] = Reach(b, p, taken);
            for (int q = p - 1; q >= lo; --q) f(b, p, q);
            for (int q = p + 1; q <= hi; ++q) f(b, p, q);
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
        int span = 1;    // cells along its line
        int places = 1;  // span - length + 1
        int offset = 0;  // the first bit of its line on its board (rows or columns)
        uint64_t lineMask = 1;
        uint64_t rows[16] = {};     // the cells it covers from each place, row by row
        uint64_t columns[16] = {};  // the same, column by column
    };
    std::vector<Piece> m_pieces;
    uint64_t m_start = 0;
    int m_escape = 0;
    int m_escapeLine = 0;      // its row (horizontal) or column
    uint64_t m_path[16] = {};  // the cells between the escape block at each place and the door
    uint16_t m_across[64] = {};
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

// Positions by key, in buckets of one cache line: a look-up reads one line and compares all its
// keys at once, so whether a key is new costs one guess, not one a probe. Keys fill a bucket from
// its start (none is ever taken out); a full bucket passes keys on to the next.
template <class Key>
class KeySet {
public:
    static constexpr size_t kPerBucket = 64 / sizeof(Key);
    // Sized for the positions of a hard board, so most searches never regrow.
    KeySet() { Size(size_t{1} << 17); }

    // Multiplied through: a bucket is picked by the product's top bits.
    static uint64_t Hash(Key key) { return static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull; }
    // Brings the key's bucket towards the cache before a look-up asks for it.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&m_buckets[hash >> m_shift]); }

    // True when the key (whose Hash is `hash`) is new.
    bool Insert(Key key, uint64_t hash) {
        // Most keys a search looks up were found before, in the first bucket it reads.
        if (key != kEmpty && Matches(m_buckets[hash >> m_shift], key)) return false;
        return Add(key, hash);
    }

private:
    static constexpr Key kEmpty = static_cast<Key>(~Key{0});
    struct alignas(64) Bucket {
        Bucket() { std::fill(std::begin(keys), std::end(keys), kEmpty); }
        Key keys[kPerBucket];
    };
    // Bit i set where the bucket's key i is `key`.
    static unsigned Matches(const Bucket& bucket, Key key) {
#if defined(__SSE2__)
        if constexpr (sizeof(Key) == 4) {
            const __m128i k = _mm_set1_epi32(static_cast<int>(key));
            const auto* v = reinterpret_cast<const __m128i*>(bucket.keys);
            const __m128i a = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(v), k),
                                              _mm_cmpeq_epi32(_mm_load_si128(v + 1), k));
            const __m128i b = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(v + 2), k),
                                              _mm_cmpeq_epi32(_mm_load_si128(v + 3), k));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
        }
#endif
        unsigned bits = 0;
        for (size_t i = 0; i < kPerBucket; ++i) bits |= static_cast<unsigned>(bucket.keys[i] == key) << i;
        return bits;
    }
    [[gnu::noinline]] bool Add(Key key, uint64_t hash) {
        if (key == kEmpty) return !std::exchange(m_hasEmpty, true);
        if (m_size >= m_limit) Grow();
        for (size_t at = hash >> m_shift;; at = (at + 1) & (m_buckets.size() - 1)) {
            Bucket& bucket = m_buckets[at];
            if (Matches(bucket, key)) return false;
            if (const unsigned empty = Matches(bucket, kEmpty)) {
                bucket.keys[std::countr_zero(empty)] = key;
                ++m_size;
                return true;
            }
        }
    }
    // Room for `slots` keys, half of them taken before it grows.
    void Size(size_t slots) {
        m_buckets.assign(slots / kPerBucket, Bucket{});
        m_shift = 64 - std::countr_zero(m_buckets.size());
        m_limit = slots / 2;
    }
    void Grow() {
        std::vector<Bucket> old = std::move(m_buckets);
        Size(old.size() * kPerBucket * 2);
        for (const Bucket& bucket : old)
            for (Key key : bucket.keys) {
                if (key == kEmpty) continue;
                for (size_t at = Hash(key) >> m_shift;; at = (at + 1) & (m_buckets.size() - 1)) {
                    const unsigned empty = Matches(m_buckets[at], kEmpty);
                    if (!empty) continue;
                    m_buckets[at].keys[std::countr_zero(empty)] = key;
                    break;
                }
            }
    }

    std::vector<Bucket> m_buckets;
    int m_shift = 64;
    size_t m_size = 0;
    size_t m_limit = 0;
    bool m_hasEmpty = false;
};

// Four keys, added to or taken from at once.
using Lanes32 = uint32_t __attribute__((vector_size(16)));
using Lanes64 = uint64_t __attribute__((vector_size(32)));

// Breadth first over packed positions, each tested as it is found. A position's key is its
// blocks' places in mixed radix (`radix`, one factor a block), small enough for 32 bits on the
// shipped boards; the queue keeps the packed positions.
//
// The first position found that is open, or that one slide opens, ends the search: a position
// one slide from open is the parent of every open one, so none nearer was missed, and the last
// layer is never listed. Savings that leave the search's order as it is:
// - The block that moved last is not moved again: every place it can reach is one slide from
//   the position before, so it was found there already.
// - A position's slides are listed first, branch-free, and their slots fetched ahead of the
//   look-ups, which are what the search waits for.
template <class Key, int kChunks>
[[gnu::always_inline]] inline SolveResult SearchPacked(const PackedSpace& packed, const SlideSpace& space,
                                                       const std::vector<uint64_t>& radix,
                                                       int64_t maxStates) {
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
    maxStates = std::min<int64_t>(maxStates, (int64_t{1} << 27) - 16 * 16);
    std::vector<Found> found;
    found.reserve(1 << 16);
    KeySet<Key> seen;
    auto solved = [&](size_t i) {
        const uint64_t last = found[i].state;
        for (size_t at = i; at != 0; at = found[at].Parent()) {
            const uint64_t from = found[found[at].Parent()].state, to = found[at].state;
            const int b = found[at].Moved();
            result.slides.push_back(space.Slide(b, PackedSpace::At(from, b), PackedSpace::At(to, b)));
        }
        std::reverse(result.slides.begin(), result.slides.end());
        const std::vector<uint8_t> bytes = packed.Unpack(last);
        std::vector<uint8_t> occupied;
        space.Occupy(bytes.data(), occupied);
        if (const auto clearing = space.Clearing(bytes.data(), occupied)) result.slides.push_back(*clearing);
        result.outcome = SolveResult::Outcome::Solved;
        result.moves = static_cast<int>(result.slides.size()) + 1;
        result.states = static_cast<int64_t>(found.size());
        return result;
    };
    // Open, or one slide from it.
    auto done = [&](uint64_t state, PackedSpace::Taken taken) {
        const uint64_t inTheWay = packed.InTheWay(PackedSpace::At(state, packed.Escape()), taken);
        return !inTheWay || (!(inTheWay & (inTheWay - 1)) && packed.OneSlideClears(state, inTheWay, taken));
    };
    std::array<Key, 16> step{};  // a block's key per place
    for (int b = 0; b < packed.Blocks(); ++b)
        step[static_cast<size_t>(b)] = static_cast<Key>(radix[static_cast<size_t>(b)]);
    {
        const uint64_t start = packed.Start();
        Key key = 0;
        for (int b = 0; b < packed.Blocks(); ++b)
            key = static_cast<Key>(key + static_cast<Key>(PackedSpace::At(start, b)) *
                                             step[static_cast<size_t>(b)]);
        seen.Insert(key, KeySet<Key>::Hash(key));
        found.push_back({start, key, link(0, kNone)});
        if (done(start, packed.Occupancy(start))) return solved(0);
    }
    // The slides of a position, each way nearest first, as the byte form lists them: written four
    // at a time (kChunks fours, enough for the farthest slide on the board) and counted only as
    // far as the block can go, so the lists may run up to 16 entries past the last slide.
    constexpr int kLanes = 4;
    using Lanes = std::conditional_t<sizeof(Key) == 4, Lanes32, Lanes64>;
    // far[b][c]: block b's key 1 + 4c to 4 + 4c places further.
    std::array<std::array<Lanes, 4>, 16> far{};
    for (int b = 0; b < packed.Blocks(); ++b) {
        Key further[16];
        for (int j = 0; j < 16; ++j) further[j] = static_cast<Key>((j + 1) * step[static_cast<size_t>(b)]);
        std::memcpy(far[static_cast<size_t>(b)].data(), further, sizeof further);
    }
    // slides[b][p]: block b's slides from place p either way, nearest first, each the block in
    // the high nibble and the place it goes to in the low one.
    struct Codes {
        uint8_t down[16], up[16];
    };
    std::array<std::array<Codes, 16>, 16> slides{};
    for (int b = 0; b < 16; ++b)
        for (int p = 0; p < 16; ++p)
            for (int j = 0; j < 16; ++j) {
                Codes& codes = slides[static_cast<size_t>(b)][static_cast<size_t>(p)];
                codes.down[j] = static_cast<uint8_t>(b << 4 | ((p - 1 - j) & 15));
                codes.up[j] = static_cast<uint8_t>(b << 4 | ((p + 1 + j) & 15));
            }
    constexpr size_t kMost = 16 * 15 + 16;
    std::array<Key, kMost> keys;
    std::array<uint8_t, kMost> moves;
    std::array<uint64_t, kMost> hashes;
    const int blockCount = packed.Blocks();
    for (size_t i = 0; i < found.size(); ++i) {
        if (static_cast<int64_t>(found.size()) >= maxStates) {
            result.outcome = SolveResult::Outcome::OutOfStates;
            result.states = static_cast<int64_t>(found.size());
            return result;
        }
        const Found here = found[i];
        const PackedSpace::Taken taken = packed.Occupancy(here.state);
        const int skip = here.Moved();
        Lanes key;
        for (int c = 0; c < kLanes; ++c) key[c] = here.key;
        size_t count = 0;
        // Every block but the one that moved last (skip, -1 for none): the loop runs twice, up
        // to it and past it, rather than testing each block.
        auto list = [&](int from, int to) {
            uint64_t rest = here.state >> (4 * from);
            for (int b = from; b < to; ++b, rest >>= 4) {
                const int p = static_cast<int>(rest & 15);
                const auto [lo, hi] = packed.Reach(b, p, taken);
                const auto& f = far[static_cast<size_t>(b)];
                const Codes& codes = slides[static_cast<size_t>(b)][static_cast<size_t>(p)];
                for (int c = 0; c < kChunks; ++c) {
                    const Lanes k = key - f[static_cast<size_t>(c)];
                    std::memcpy(&keys[count + static_cast<size_t>(c * kLanes)], &k, sizeof k);
                }
                std::memcpy(&moves[count], codes.down, 16);
                count += static_cast<size_t>(p - lo);
                for (int c = 0; c < kChunks; ++c) {
                    const Lanes k = key + f[static_cast<size_t>(c)];
                    std::memcpy(&keys[count + static_cast<size_t>(c * kLanes)], &k, sizeof k);
                }
                std::memcpy(&moves[count], codes.up, 16);
                count += static_cast<size_t>(hi - p);
            }
        };
        list(0, skip < 0 ? blockCount : skip);
        if (skip >= 0) list(skip + 1, blockCount);
        for (size_t k = 0; k < count; ++k) {
            hashes[k] = KeySet<Key>::Hash(keys[k]);
            seen.Prefetch(hashes[k]);
        }
        for (size_t k = 0; k < count; ++k) {
            if (!seen.Insert(keys[k], hashes[k])) continue;
            const int b = moves[k] >> 4, q = moves[k] & 15;
            const uint64_t state = PackedSpace::Put(here.state, b, q);
            found.push_back({state, keys[k], link(i, b)});
            if (done(state, packed.Moved(taken, b, PackedSpace::At(here.state, b), q)))
                return solved(found.size() - 1);
        }
    }
    result.outcome = SolveResult::Outcome::NoSolution;
    result.states = static_cast<int64_t>(found.size());
    return result;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
template <class Key, int kChunks>
[[gnu::target("arch=x86-64-v3")]] SolveResult SearchPackedWide(const PackedSpace& packed,
                                                               const SlideSpace& space,
                                                               const std::vector<uint64_t>& radix,
                                                               int64_t maxStates) {
    return SearchPacked<Key, kChunks>(packed, space, radix, maxStates);
}
#endif

// The search compiled twice: for any x86-64 processor, and for those with the later bit
// scans, register shifts and wider compares (most made since 2015), picked when it runs. The
// second is about a tenth faster; both search in the same order.
template <class Key, int kChunks>
SolveResult SolvePackedBy(const PackedSpace& packed, const SlideSpace& space,
                          const std::vector<uint64_t>& radix, int64_t maxStates) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    static const bool wide = __builtin_cpu_supports("x86-64-v3");
    if (wide) return SearchPackedWide<Key, kChunks>(packed, space, radix, maxStates);
#endif
    return SearchPacked<Key, kChunks>(packed, space, radix, maxStates);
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
    // The slides of a block are listed four at a time: once on boards of sides up to 6.
    int most = 1;
    for (int b = 0; b < packed.Blocks(); ++b) most = std::max(most, packed.Places(b) - 1);
    if (product < 0xFFFFFFFFull)
        return most <= 4 ? SolvePackedBy<uint32_t, 1>(packed, space, radix, maxStates)
                         : SolvePackedBy<uint32_t, 4>(packed, space, radix, maxStates);
    radix.clear();
    for (int b = 0; b < space.Stride(); ++b) radix.push_back(uint64_t{1} << (4 * b));
    return most <= 4 ? SolvePackedBy<uint64_t, 1>(packed, space, radix, maxStates)
                     : SolvePackedBy<uint64_t, 4>(packed, space, radix, maxStates);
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
        const PackedSpace::Taken taken = packed.Occupancy(state);
        if (!packed.InTheWay(PackedSpace::At(state, packed.Escape()), taken))
            open.push_back(static_cast<uint32_t>(i));
        if (static_cast<int64_t>(seen.Size()) >= maxStates) {
            reach.complete = false;
            continue;
        }
        packed.ForEachMove(state, taken, -1,
                           [&](int b, int, int q) { seen.Insert(PackedSpace::Put(state, b, q)); });
    }
    reach.toOpen.assign(seen.Size(), -1);
    for (uint32_t i : open) reach.toOpen[i] = 0;
    for (size_t head = 0; head < open.size(); ++head) {
        const uint32_t i = open[head];
        const uint64_t state = seen.At(i);
        packed.ForEachMove(state, packed.Occupancy(state), -1, [&](int b, int, int q) {
            const int64_t j = seen.Find(PackedSpace::Put(state, b, q));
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

std::optional<SlideMove> SlideSpace::Clearing(const uint8_t* state,
                                              const std::vector<uint8_t>& occupied) const {
    const Piece& e = m_blocks[static_cast<size_t>(m_escape)];
    const int p = state[m_escape];
    const bool towardsHigh = m_door == D::EM_RIGHT || m_door == D::EM_UP;
    int cell = -1;
    for (int q = towardsHigh ? p + e.length : 0; q < (towardsHigh ? e.span : p); ++q) {
        if (!occupied[static_cast<size_t>(CellAt(e, q))]) continue;
        if (cell >= 0) return std::nullopt;
        cell = CellAt(e, q);
    }
    if (cell < 0) return std::nullopt;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const Piece& piece = m_blocks[b];
        const int at = piece.horizontal ? cell % m_width : cell / m_width;  // the cell along its line
        if (piece.horizontal == e.horizontal ||
            piece.line != (piece.horizontal ? cell / m_width : cell % m_width) || at < state[b] ||
            at >= state[b] + piece.length)
            continue;
        const int from = state[b];
        int to = -1;
        for (int q = from - 1; q >= 0 && !occupied[static_cast<size_t>(CellAt(piece, q))]; --q)
            if (q + piece.length <= at) {
                to = q;
                break;
            }
        for (int q = from + 1; q + piece.length <= piece.span &&
                               !occupied[static_cast<size_t>(CellAt(piece, q + piece.length - 1))];
             ++q)
            if (q > at) {
                if (to < 0 || q - from < from - to) to = q;
                break;
            }
        if (to < 0) return std::nullopt;
        return Slide(static_cast<int>(b), from, to);
    }
    return std::nullopt;  // a block along the escape block's line, which never leaves it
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
        // Open, or one slide from it: the first such position ends the search, as in the fast form.
        const std::optional<SlideMove> clearing = space.Clearing(state, occupied);
        if (clearing || space.Open(state, occupied)) {
            for (size_t at = i; steps[at].block >= 0; at = steps[at].parent)
                result.slides.push_back(space.Slide(steps[at].block, steps[at].from, steps[at].to));
            std::reverse(result.slides.begin(), result.slides.end());
            if (clearing) result.slides.push_back(*clearing);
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
