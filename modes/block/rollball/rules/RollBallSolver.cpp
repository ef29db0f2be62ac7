/*
 * Finds a shortest solution by breadth-first search over packed layouts. Solve checks the level,
 * counts the cells that can change and picks the key format; Search then unpacks one queued layout
 * at a time into a shared code array, slides tiles into its gaps and queues the layouts not met
 * before. Layouts and nodes are parallel lists, so one index names a layout and the slide that led
 * to it. Once a complete track turns up, the parent links are followed back and the slides
 * replayed to name the tiles.
 */
#include "modes/block/rollball/rules/RollBallSolver.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/TrackWalk.h"

namespace rollball {

namespace {

struct Node {
    int parent = -1;
    int from = -1;  // the cell the slide into this layout started on
    MoveDirection direction = MoveDirection::up;
};

// Fixed tiles never move and loose ones only into gaps, so the cells holding a loose tile or a gap
// stay the same set: a layout is told by the codes on those cells alone, three bits each (a gap,
// the six loose pieces, the loose blank).
int Pack3(int code) {
    // Codes 9 to 14 become 1 to 6. Pass only a gap or a movable code: a fixed 15 would give 7 and
    // read back as 22.
    return code == 0 ? 0 : code == 22 ? 7 : code - 8;
}
int Unpack3(int bits) {
    return bits == 0 ? 0 : bits == 7 ? 22 : bits + 8;
}

// Up to 42 such cells fit two 64-bit words; larger boards use one byte a cell.
struct WideKey {
    uint64_t lo = 0, hi = 0;
    bool operator==(const WideKey&) const = default;
};
struct WideHash {
    size_t operator()(const WideKey& k) const {
        uint64_t h =
            k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6) + (k.lo >> 2));
        h ^= h >> 31;
        return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};

struct WideCodec {
    static constexpr size_t kMaxCells = 42;
    using Key = WideKey;
    using Hash = WideHash;
    size_t cells = 0;
    Key Encode(const std::vector<int>& codes, const std::vector<int>& mobile) const {
        Key k;
        for (size_t i = 0; i < mobile.size(); ++i) Set(k, i, Pack3(codes[static_cast<size_t>(mobile[i])]));
        return k;
    }
    static void Set(Key& k, size_t i, int bits) {
        // Cells 0 to 20 lie in lo and 22 to 41 in hi. Cell 21 starts at bit 63, so low is 1: its
        // lowest bit goes to the top of lo, the other two to the bottom of hi. The old bits are
        // cleared first, so a field can be overwritten.
        const size_t bit = 3 * i;
        const uint64_t v = static_cast<uint64_t>(bits);
        if (bit + 3 <= 64) {
            k.lo = (k.lo & ~(7ull << bit)) | (v << bit);
        } else if (bit >= 64) {
            k.hi = (k.hi & ~(7ull << (bit - 64))) | (v << (bit - 64));
        } else {  // straddles the two words
            const size_t low = 64 - bit;
            k.lo = (k.lo & ~(((1ull << low) - 1) << bit)) | ((v & ((1ull << low) - 1)) << bit);
            k.hi = (k.hi & ~((1ull << (3 - low)) - 1)) | (v >> low);
        }
    }
    static int Get(const Key& k, size_t i) {
        const size_t bit = 3 * i;
        if (bit + 3 <= 64) return static_cast<int>((k.lo >> bit) & 7);
        if (bit >= 64) return static_cast<int>((k.hi >> (bit - 64)) & 7);
        const size_t low = 64 - bit;
        return static_cast<int>(((k.lo >> bit) | (k.hi << low)) & 7);
    }
};

struct ByteCodec {
    using Key = std::string;
    using Hash = std::hash<std::string>;
    Key Encode(const std::vector<int>& codes, const std::vector<int>& mobile) const {
        Key k(mobile.size(), '\0');
        for (size_t i = 0; i < mobile.size(); ++i) Set(k, i, Pack3(codes[static_cast<size_t>(mobile[i])]));
        return k;
    }
    static void Set(Key& k, size_t i, int bits) { k[i] = static_cast<char>(bits); }
    static int Get(const Key& k, size_t i) { return k[i]; }
};

template <class Codec>
SolveResult Search(const RollBallLevelModel& level, int64_t layoutBudget) {
    using Key = typename Codec::Key;
    SolveResult result;
    const int w = level.widthNum, h = level.heightNum, cells = level.CellCount();
    const int start = level.succPath.front();
    std::vector<int> codes = level.data;
    std::vector<int> mobile, slot(static_cast<size_t>(cells), -1);
    for (int i = 0; i < cells; ++i)
        if (codes[static_cast<size_t>(i)] == 0 || IsMovable(codes[static_cast<size_t>(i)])) {
            slot[static_cast<size_t>(i)] = static_cast<int>(mobile.size());
            mobile.push_back(i);
        }
    const Codec codec;
    auto decode = [&](const Key& k) {
        // Fixed cells are not touched, so they keep the codes of the starting layout.
        for (size_t i = 0; i < mobile.size(); ++i)
            codes[static_cast<size_t>(mobile[i])] = Unpack3(Codec::Get(k, i));
    };
    auto complete = [&] { return TrackIsComplete(codes, w, h, start); };

    // Each layout is kept once, as a key of `seen`; the queue points at the keys.
    std::unordered_map<Key, int, typename Codec::Hash> seen;
    // The pointers outlive growth of the map: a rehash moves no element of an unordered_map.
    std::vector<const Key*> layouts;
    std::vector<Node> nodes;
    auto add = [&](Key key, Node node) {
        // Call it only with a key not yet in the map; a known one would be queued twice.
        auto it = seen.emplace(std::move(key), static_cast<int>(layouts.size())).first;
        layouts.push_back(&it->first);
        nodes.push_back(node);
    };
    add(codec.Encode(codes, mobile), Node{});
    int found = complete() ? 0 : -1;
    for (size_t at = 0; found < 0 && at < layouts.size(); ++at) {
        const Key here = *layouts[at];
        decode(here);
        for (size_t g = 0; g < mobile.size() && found < 0; ++g) {
            const int empty = mobile[g];
            if (codes[static_cast<size_t>(empty)] != 0) continue;
            for (const MoveDirection d : kDirections) {
                // The search looks outwards from the gap, so the tile moves against d: one found
                // above the gap slides down.
                const int tile = Neighbour(empty, d, w, h);
                if (tile < 0 || !IsMovable(codes[static_cast<size_t>(tile)])) continue;
                Key next = here;
                const size_t t = static_cast<size_t>(slot[static_cast<size_t>(tile)]);
                Codec::Set(next, g, Codec::Get(here, t));
                Codec::Set(next, t, 0);
                // Known layouts are passed over before the budget is looked at, so only a new one
                // can run it out.
                if (seen.contains(next)) continue;
                if (static_cast<int64_t>(layouts.size()) >= layoutBudget) {
                    result.outcome = SolveResult::Outcome::OutOfLayouts;
                    result.layouts = static_cast<int64_t>(layouts.size());
                    return result;
                }
                const int index = static_cast<int>(layouts.size());
                add(std::move(next), {static_cast<int>(at), tile, Opposite(d)});
                // The track test reads codes, so the slide is made there and taken back, leaving
                // the layout right for the next neighbour.
                std::swap(codes[static_cast<size_t>(tile)], codes[static_cast<size_t>(empty)]);
                const bool done = complete();
                std::swap(codes[static_cast<size_t>(tile)], codes[static_cast<size_t>(empty)]);
                if (done) {
                    // Layouts are found in order of slide count, so the first complete one has the
                    // fewest and need not wait for its turn in the queue.
                    found = index;
                    break;
                }
            }
        }
    }
    result.layouts = static_cast<int64_t>(layouts.size());
    if (found < 0) {
        result.outcome = SolveResult::Outcome::NoSolution;
        return result;
    }
    std::vector<const Node*> steps;
    // The start has parent -1 and adds no step, so a track complete from the outset gives an empty
    // list.
    for (int n = found; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent)
        steps.push_back(&nodes[static_cast<size_t>(n)]);
    std::reverse(steps.begin(), steps.end());
    // The same slides by tile id, replayed on the starting layout.
    std::vector<int> idAt(static_cast<size_t>(cells), -1);
    for (int i = 0; i < cells; ++i)
        if (level.data[static_cast<size_t>(i)] != 0) idAt[static_cast<size_t>(i)] = i;
    for (const Node* step : steps) {
        // A node knows only the cell. If tile 5 slides right to cell 6 and then on from there,
        // idAt[6] is 5, so both slides name tile 5.
        const int id = idAt[static_cast<size_t>(step->from)];
        const int to = Neighbour(step->from, step->direction, w, h);
        result.slides.push_back({id, step->direction});
        idAt[static_cast<size_t>(to)] = id;
        idAt[static_cast<size_t>(step->from)] = -1;
    }
    result.outcome = SolveResult::Outcome::Solved;
    return result;
}

}  // namespace

SolveResult Solve(const RollBallLevelModel& level, int64_t layoutBudget) {
    // The empty result carries NotALevel. Search relies on this check for a non-empty path and for
    // data that covers the board.
    if (CheckLevel(level)) return {};
    int mobile = 0;
    for (const int code : level.data) mobile += code == 0 || IsMovable(code);
    if (static_cast<size_t>(mobile) <= WideCodec::kMaxCells) return Search<WideCodec>(level, layoutBudget);
    return Search<ByteCodec>(level, layoutBudget);
}

}  // namespace rollball
