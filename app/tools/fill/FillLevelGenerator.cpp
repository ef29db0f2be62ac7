/*
 * Draws random covering paths on grids, turns each into a fill level and writes one text pack per
 * style. GenerateStyle takes the grid from SizeOf, the path and its holes from RandomGridPath and
 * the level's identity from CanonicalKey, then stores the solver's answer and drops the drawn
 * path. The set of keys handed from style to style is the shared state that keeps levels distinct
 * across packs, so the styles are made in turn with the same set.
 */
#include "app/tools/fill/FillLevelGenerator.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "modes/line/fill/rules/FillLevelText.h"
#include "modes/line/fill/rules/FillSolver.h"

namespace filltools {
namespace {

// Turns the half-open range [from, to) round and restores pos[path[i]] == i inside it. Backbite
// finds its cutting point through pos, so reordering path without this update would break the
// path.
void Reverse(std::vector<int>& path, std::vector<int>& pos, size_t from, size_t to) {
    std::reverse(path.begin() + from, path.begin() + to);
    for (size_t i = from; i < to; ++i) pos[path[i]] = static_cast<int>(i);
}

// One end move: an end of the path takes a random grid neighbour; unless that is already its
// neighbour on the path, the new edge closes a loop whose old edge is dropped by turning the
// cells between round. The path still covers the same cells.
void Backbite(std::vector<int>& path, std::vector<int>& pos, int width, int height, engine::Random& random) {
    const bool front = random.Range(0, 2) == 0;
    const int end = front ? path.front() : path.back();
    int around[4];
    int count = 0;
    const int r = end / width, c = end % width;
    const int candidates[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (const auto& rc : candidates) {
        if (rc[0] < 0 || rc[0] >= height || rc[1] < 0 || rc[1] >= width) continue;
        const int id = rc[0] * width + rc[1];
        // Holes have pos -1, so they are not offered as neighbours and the path stays off them.
        if (pos[id] >= 0) around[count++] = id;
    }
    if (count == 0) return;
    // From the front, A B C D with A joining C (j = 2) reverses [0, 2) and gives B A C D, so B is
    // the new end. From the back, D joining B (j = 1) reverses [2, 4) and gives A B D C. With j =
    // 1 at the front, or n - 2 at the back, the two are already path neighbours and nothing moves.
    const size_t j = static_cast<size_t>(pos[around[random.Range(0, count)]]);
    const size_t n = path.size();
    if (front && j >= 2) Reverse(path, pos, 0, j);
    if (!front && j + 2 < n) Reverse(path, pos, j + 1, n);
}

// The step sequence of each style runs over four sizes of this list; later styles start
// further along it.
constexpr GridSize kSizes[] = {{3, 3}, {3, 4}, {4, 4},  {4, 5}, {4, 6},  {5, 5}, {5, 6},
                               {5, 7}, {6, 6}, {6, 7},  {6, 8}, {7, 7},  {7, 8}, {7, 9},
                               {8, 8}, {8, 9}, {8, 10}, {9, 9}, {9, 10}, {9, 11}};
constexpr int kSizeCount = static_cast<int>(std::size(kSizes));
constexpr int kSizesPerStyle = 4;

}  // namespace

GridPath RandomGridPath(int width, int height, int holes, engine::Random& random) {
    const int cells = width * height;
    GridPath grid;
    std::vector<int>& path = grid.path;
    std::vector<int> pos(cells, -1);
    for (int r = 0; r < height; ++r)
        for (int i = 0; i < width; ++i) {
            // Odd rows run right to left so that consecutive cells touch: width 3 starts 0 1 2 5 4
            // 3 6 7 8.
            const int id = r * width + (r % 2 == 0 ? i : width - 1 - i);
            pos[id] = static_cast<int>(path.size());
            path.push_back(id);
        }
    auto mix = [&](int moves) {
        for (int i = 0; i < moves; ++i) Backbite(path, pos, width, height, random);
    };
    mix(20 * cells);
    // Dropping an end leaves the rest a valid path, which dropping a middle cell would not. The
    // loop stops at two cells, so a large hole count can yield fewer holes than asked.
    for (int h = 0; h < holes && path.size() > 2; ++h) {
        grid.holes.push_back(path.back());
        pos[path.back()] = -1;
        path.pop_back();
        mix(4 * cells);
    }
    // Lets either end become the start, since callers take path.front(). pos is stale from here
    // on, so no end move may follow.
    if (random.Range(0, 2) == 1) std::reverse(path.begin(), path.end());
    std::sort(grid.holes.begin(), grid.holes.end());
    return grid;
}

GridSize SizeOf(int style, int index) {
    // Spreads the styles evenly over the list, rounding up: style 0 starts at 18 / 19 = 0, style 1
    // at 34 / 19 = 1 and the last, 19, at 322 / 19 = 16, which leaves just room for its four
    // sizes.
    const int first = (style * (kSizeCount - kSizesPerStyle) + (kStyleCount - 2)) / (kStyleCount - 1);
    // The 30 levels share the four sizes in order: index 7 gives 28 / 30 = 0, index 8 gives 32 /
    // 30 = 1 and index 29 gives 116 / 30 = 3.
    const int step = std::clamp(index, 0, kLevelsPerStyle - 1) * kSizesPerStyle / kLevelsPerStyle;
    return kSizes[std::clamp(first + step, 0, kSizeCount - 1)];
}

// Bits 0 and 1 of the form mirror columns and rows, and forms from 4 on swap the axes first. On a
// 3x3 grid without holes, starts 0, 2, 6 and 8 all give the key (3, 3, 0, {}).
LevelKey CanonicalKey(int width, int height, int start, const std::vector<int>& holes) {
    std::optional<LevelKey> best;
    for (int form = 0; form < 8; ++form) {
        const bool turned = form >= 4;  // rows become columns
        const int w = turned ? height : width, h = turned ? width : height;
        auto map = [&](int id) {
            int r = id / width, c = id % width;
            if (turned) std::swap(r, c);
            if (form & 1) c = w - 1 - c;
            if (form & 2) r = h - 1 - r;
            return r * w + c;
        };
        std::vector<int> moved;
        for (int hole : holes) moved.push_back(map(hole));
        // Mapping upsets the ascending order, and the same set of holes must compare equal
        // whatever order it came in.
        std::sort(moved.begin(), moved.end());
        LevelKey key{w, h, map(start), std::move(moved)};
        if (!best || key < *best) best = std::move(key);
    }
    return *best;
}

std::vector<fill::FillLevelModel> GenerateStyle(int style, int count, engine::Random& random,
                                                std::set<LevelKey>* taken) {
    std::vector<fill::FillLevelModel> levels;
    std::set<LevelKey> own;
    std::set<LevelKey>& seen = taken ? *taken : own;
    while (static_cast<int>(levels.size()) < count) {
        // The size depends on the levels accepted so far, so a rejected draw is retried at the
        // same size and number.
        const GridSize size = SizeOf(style, static_cast<int>(levels.size()));
        // The hole count scales with the area: 9 cells allow 0 or 1 holes, 99 cells 3 to 12.
        const int cells = size.width * size.height;
        // Larger boards always have a few holes: without any, most are a snake from a corner.
        const int holes = random.Range(cells / 25, cells / 8 + 1);
        GridPath grid = RandomGridPath(size.width, size.height, holes, random);
        fill::FillLevelModel level;
        level.level = static_cast<int>(levels.size()) + 1;
        level.width = size.width;
        level.height = size.height;
        level.point = grid.path.front();
        if (!grid.holes.empty()) level.blank = grid.holes;
        const LevelKey key = CanonicalKey(size.width, size.height, level.point, grid.holes);
        // Duplicates are dropped before the costly search. The key is recorded only after a solved
        // outcome, so a candidate that ran out of steps does not block its puzzle.
        if (seen.count(key)) continue;
        auto solved = fill::SolveExhaustive(level, kGeneratorTries);
        if (solved.outcome != fill::SolveResult::Outcome::Solved) continue;
        seen.insert(key);
        level.answer = std::move(solved.answer);
        levels.push_back(std::move(level));
    }
    return levels;
}

int RunFillLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::string folder;
    uint32_t seed = kSeed;
    tools::CommandLine command("fill_generate", "Writes the shipped fill levels, fill_1.txt to fill_" +
                                                    std::to_string(kStyleCount) +
                                                    ".txt, each level with the solver's answer.");
    command.Add("--out", folder, "the folder to write to (the assets' LevelData/Fill for the shipped ones)")
        .Required();
    command.Add("--seed", seed, "the seed of the random levels");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    namespace fs = std::filesystem;
    const fs::path target(folder);
    std::error_code ec;
    if (!fs::is_directory(target, ec)) {
        err << command.Name() << ": " << target << " is not a folder\n";
        return 2;
    }
    std::set<LevelKey> taken;  // across styles: no level ships twice
    for (int style = 0; style < kStyleCount; ++style) {
        // Each style has its own generator, seeded 19000, 19001 and so on by default, so the
        // number of draws one style uses does not shift the random stream of the next.
        engine::Random random(seed * 1000u + static_cast<uint32_t>(style));
        const auto levels = GenerateStyle(style, kLevelsPerStyle, random, &taken);
        std::string text, error;
        for (const auto& level : levels) text += fill::FormatLevelLine(level) + "\n";
        const std::string pack = tools::PackName("fill", style + 1);
        // A failed write ends the run at once; packs of earlier styles stay as written.
        if (!tools::WritePack(target, pack, text, error)) {
            err << command.Name() << ": " << error << "\n";
            return 2;
        }
        const auto first = SizeOf(style, 0), last = SizeOf(style, kLevelsPerStyle - 1);
        out << tools::PackFile(target, pack).string() << ": " << levels.size() << " levels, " << first.width
            << "x" << first.height << " to " << last.width << "x" << last.height << "\n";
    }
    return 0;
}

}  // namespace filltools
