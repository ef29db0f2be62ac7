/*
 * Makes puzzles that can be drawn in one stroke by walking at random over a square grid and
 * keeping the walk itself as the solution. RunLevelGenerator reads and checks the pack plans, then
 * MakePacks calls MakeLevel for each level with a size that rises through the pack and keeps a set
 * of figures so that none repeats. The finished strokes become text lines, are read back through
 * the game's parser and are then written, one file per pack. One random source runs through all
 * packs, so changing an earlier pack changes the later ones too.
 */
#include "app/tools/onestroke/OneLineLevelGenerator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace onestrokegen {
namespace {

// File coordinates span at most this, so a figure fits the board after scaling.
constexpr int kSpan = 300;

// Points are numbered row by row from the top left, and y grows upwards. On a side of 3 the
// spacing is 150, so id 0 lies at (-150, 150) and id 5 at (150, 0). The side must be at least 2,
// as the constructor divides by s - 1.
struct Grid {
    int side = 0;
    int spacing = 0;
    // Integer coordinates centred on 0: an even count of points needs an even spacing.
    explicit Grid(int s) : side(s), spacing(kSpan / (s - 1)) {
        // A side of 10 gives 300 / 9 = 33, which would put the first column at -148.5; with 32 it
        // is -144 and all points are whole.
        if (side % 2 == 0 && spacing % 2 == 1) --spacing;
    }
    int X(int id) const { return (2 * (id % side) - (side - 1)) * spacing / 2; }
    int Y(int id) const { return ((side - 1) - 2 * (id / side)) * spacing / 2; }
};

using Edge = std::pair<int, int>;  // smaller id first

// One key for both directions, so a line counts as used whichever way it was drawn.
Edge Key(int a, int b) {
    return a < b ? Edge{a, b} : Edge{b, a};
}

std::vector<int> Neighbours(int id, int s) {
    std::vector<int> n;
    const int r = id / s, c = id % s;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            // Leaves out the point itself and steps off the grid, so a corner has 3 neighbours and
            // an inner point 8.
            if ((dr == 0 && dc == 0) || r + dr < 0 || r + dr >= s || c + dc < 0 || c + dc >= s) continue;
            n.push_back((r + dr) * s + c + dc);
        }
    return n;
}

// The other diagonal of the cell that the diagonal a-b crosses; nothing for a straight line.
std::optional<Edge> Crossing(int a, int b, int s) {
    const int ra = a / s, ca = a % s, rb = b / s, cb = b % s;
    if (ra == rb || ca == cb) return std::nullopt;
    return Key(ra * s + cb, rb * s + ca);
}

}  // namespace

// Integer steps that reach `to` at the last index alone: from 3 to 5 over 30 levels gives 3 for
// indices 0 to 14, 4 for 15 to 28 and 5 for 29. A count of 1 would divide by zero and returns
// `from`.
int Rising(int from, int to, int index, int count) {
    if (count <= 1) return from;
    return from + (to - from) * index / (count - 1);
}

// Six lines, each drawn once. The type of a point belongs to the line that leads to it, so the
// first point's type has no line.
Stroke TutorialStroke() {
    // Top left, down, right, up, back to the top left, over the roof to the top right.
    return {{-110, 20, 0}, {-110, -150, 0}, {110, -150, 0}, {110, 20, 0},
            {-110, 20, 0}, {0, 130, 0},     {110, 20, 0}};
}

// The walk is the proof that the level can be solved, so types are added without changing its
// order. A walk that gets stuck or turns out too plain is thrown away and a new one starts. Throws
// when the arguments are too small or no attempt succeeds.
Stroke MakeLevel(engine::Random& random, int side, int segments, int doubles, int oneWays) {
    if (side < 2 || segments < 1)
        throw std::invalid_argument("a level needs a grid of 2 or more and a segment");
    const Grid grid(side);
    for (int attempt = 0; attempt < 10000; ++attempt) {
        std::map<Edge, int> used;  // traversals per line
        std::vector<int> path{random.Range(0, side * side)};
        std::vector<int> types;
        // The budget itself is drawn, from 0 up to doubles, so levels of one pack differ in how
        // many double lines they may have.
        int doublesLeft = random.Range(0, doubles + 1);
        while (static_cast<int>(types.size()) < segments) {
            const int at = path.back();
            // New lines, and lines used once that may become double ones (never tripled).
            std::vector<int> fresh, back;
            for (int n : Neighbours(at, side)) {
                // Looked up with find, because operator[] would add an entry with 0 passes and the
                // crossing test below takes any entry as a drawn line.
                const auto it = used.find(Key(at, n));
                const int count = it == used.end() ? 0 : it->second;
                const auto cross = Crossing(at, n, side);
                // A diagonal is refused when the other one of its cell is drawn, so lines meet at
                // grid points and nowhere else.
                if (count == 0 && !(cross && used.count(*cross))) fresh.push_back(n);
                if (count == 1 && doublesLeft > 0) back.push_back(n);
            }
            int next = -1;
            // Going over a line again is forced when no new line is left, and otherwise happens
            // about one time in six.
            if (!back.empty() && (fresh.empty() || random.Range(0, 6) == 0)) {
                next = back[random.Range(0, static_cast<int>(back.size()))];
                --doublesLeft;
            } else if (!fresh.empty()) {
                next = fresh[random.Range(0, static_cast<int>(fresh.size()))];
            } else {
                break;
            }
            ++used[Key(at, next)];
            path.push_back(next);
            types.push_back(0);
        }
        if (static_cast<int>(types.size()) < segments) continue;
        // Both passes of a double line carry its type.
        for (size_t i = 0; i < types.size(); ++i)
            if (used[Key(path[i], path[i + 1])] == 2) types[i] = 1;
        // A point where the stroke must choose, so the level is no plain walk.
        std::map<int, int> degree;
        // Counts passes, so a double line adds 2 at both ends. A simple path or ring stays at 2 or
        // less everywhere and is rejected below; the walk A-B-C-B passes with 3 at B.
        for (const auto& [edge, count] : used) {
            degree[edge.first] += count;
            degree[edge.second] += count;
        }
        if (std::none_of(degree.begin(), degree.end(), [](const auto& d) { return d.second >= 3; })) continue;
        // One-way lines are picked among those drawn once, because a double line is passed twice.
        // Their direction is that of the walk, so the solution still holds.
        std::vector<size_t> single;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == 0) single.push_back(i);
        for (int w = random.Range(0, oneWays + 1); w > 0 && !single.empty(); --w) {
            const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(single.size())));
            types[single[pick]] = 2;
            single.erase(single.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        // Centred on the board: the figure's box moved to the middle by whole units.
        int minX = grid.X(path[0]), maxX = minX, minY = grid.Y(path[0]), maxY = minY;
        for (int id : path) {
            minX = std::min(minX, grid.X(id));
            maxX = std::max(maxX, grid.X(id));
            minY = std::min(minY, grid.Y(id));
            maxY = std::max(maxY, grid.Y(id));
        }
        // On a side of 3, a figure filling the left two columns spans -150 to 0, so dx is -75 and
        // it ends up from -75 to 75. Equal figures from different corners of the grid thus become
        // the same.
        const int dx = (minX + maxX) / 2, dy = (minY + maxY) / 2;
        Stroke stroke;
        for (size_t i = 0; i < path.size(); ++i)
            stroke.push_back({grid.X(path[i]) - dx, grid.Y(path[i]) - dy, i ? types[i - 1] : 0});
        return stroke;
    }
    throw std::runtime_error("no stroke of " + std::to_string(segments) + " segments on a grid of " +
                             std::to_string(side));
}

std::vector<std::vector<Stroke>> MakePacks(const std::vector<Pack>& packs, int count, uint32_t seed) {
    engine::Random random(seed);
    std::set<std::string> figures;  // every line with its type, whatever the stroke's order
    // The ends of a line are put in text order, so the direction of drawing does not matter,
    // except for type 2, where it is part of the puzzle. A multiset keeps both passes of a double
    // line. From (110,20) to (-110,20) with type 0 gives -110,20>110,20:0.
    const auto figure = [](const Stroke& s) {
        std::multiset<std::string> lines;
        for (size_t i = 1; i < s.size(); ++i) {
            auto a = std::to_string(s[i - 1].x) + "," + std::to_string(s[i - 1].y);
            auto b = std::to_string(s[i].x) + "," + std::to_string(s[i].y);
            if (s[i].type != 2 && b < a) std::swap(a, b);
            lines.insert(a + ">" + b + ":" + std::to_string(s[i].type));
        }
        std::string key;
        for (const auto& l : lines) key += l + ";";
        return key;
    };
    std::vector<std::vector<Stroke>> made;
    for (const auto& pack : packs) {
        auto& levels = made.emplace_back();
        for (int i = 0; i < count; ++i) {
            // The tutorial takes the place of level 0 and its figure is remembered too, so no
            // generated level repeats it.
            if (i == 0 && pack.tutorial) {
                levels.push_back(TutorialStroke());
                figures.insert(figure(levels.back()));
                continue;
            }
            const int side = Rising(pack.sideFrom, pack.sideTo, i, count);
            const int segments = Rising(pack.segmentsFrom, pack.segmentsTo, i, count);
            for (int tries = 0;; ++tries) {
                if (tries == 1000)
                    throw std::runtime_error(pack.name + ": no new figure for level " +
                                             std::to_string(i + 1));
                auto stroke = MakeLevel(random, side, segments, pack.doubles, pack.oneWays);
                if (figures.insert(figure(stroke)).second) {
                    levels.push_back(std::move(stroke));
                    break;
                }
            }
        }
    }
    return made;
}

// Points are joined by semicolons and the first has no type: the tutorial starts with
// -110,20;-110,-150,0;110,-150,0.
std::string LevelLine(const Stroke& stroke) {
    std::string line;
    for (size_t i = 0; i < stroke.size(); ++i) {
        if (i) line += ";";
        line += std::to_string(stroke[i].x) + "," + std::to_string(stroke[i].y);
        if (i) line += "," + std::to_string(stroke[i].type);
    }
    return line;
}

// Returns 2 for a bad pack plan, 1 when making, checking or writing fails, and otherwise 0 or the
// status Parse hands back.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command("onestroke_generate",
                               "Writes one-stroke level files: random trails over a grid of points.");
    std::string outDir;
    uint32_t seed = 20;
    int count = 30;
    bool tutorial = true;
    std::vector<std::string> packPlans;
    command.Add("--out-dir", outDir, "folder the level files are written to").Required();
    command.Add("--seed", seed, "seed of the generator; the same seed writes the same files");
    command.Add("--count", count, "levels per pack").Range(1, 1000);
    command.AddFlag("--tutorial,!--no-tutorial", tutorial,
                    "the first pack starts with the tutorial's figure");
    command.Add("--pack", packPlans, "name=from-to:from-to:doubles:one-ways (sides, segments)").Required();
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;

    std::vector<Pack> packs;
    for (const auto& s : packPlans) {
        const auto plan = tools::ReadPackPlan(s, "#-#:#-#:#:#");
        if (!plan) {
            err << command.Name() << ": --pack " << s << " is not name=from-to:from-to:doubles:one-ways\n";
            return 2;
        }
        const auto& n = plan->numbers;
        // Filled by position, in the order of the plan's text. packs is empty for the first plan
        // alone, so no other pack gets the tutorial.
        Pack pack{plan->name, n[0], n[1], n[2], n[3], n[4], n[5], tutorial && packs.empty()};
        // All plans are checked before any level is made, so a bad one leaves nothing written.
        if (pack.sideFrom < 3 || pack.sideTo < pack.sideFrom || pack.sideTo > 10 || pack.segmentsFrom < 2 ||
            pack.segmentsTo < pack.segmentsFrom || pack.segmentsTo > 80) {
            err << command.Name() << ": --pack " << s
                << ": sides must rise within 3 to 10, segments within 2 to 80\n";
            return 2;
        }
        packs.push_back(pack);
    }

    try {
        // All packs are made before the first is written; a failure here leaves the folder as it
        // was, while a later write error can leave earlier packs in place.
        const auto levels = MakePacks(packs, count, seed);
        for (size_t p = 0; p < packs.size(); ++p) {
            std::string text, error;
            for (const auto& level : levels[p]) text += LevelLine(level) + "\n";
            // What is written must read back through the game's own parser.
            const auto back = onestroke::ParseLevelFile(text, packs[p].name);
            if (!back.complete || back.levels.size() != levels[p].size()) {
                err << command.Name() << ": "
                    << (back.errors.empty() ? "levels lost on reading back" : back.errors.front()) << "\n";
                return 1;
            }
            if (!tools::WritePack(outDir, packs[p].name, text, error)) {
                err << command.Name() << ": " << error << "\n";
                return 1;
            }
            // front and back exist because count is at least 1 and the sizes were compared above.
            out << tools::PackFile(outDir, packs[p].name).string() << ": " << levels[p].size() << " levels, "
                << back.levels.front()->LineCount << " to " << back.levels.back()->LineCount << " segments\n";
        }
    } catch (const std::exception& e) {
        err << command.Name() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace onestrokegen
