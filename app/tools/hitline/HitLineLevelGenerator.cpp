/*
 * Draws random slide puzzles style by style, keeps those the solver wins and writes one pack per
 * style. RunLevelGenerator gives each style its own random source, and GenerateStyle repeats a
 * cycle of DrawShape, MakeLevel and hitline::Solve until enough levels are kept. The cycle shares
 * that source, so a rejected draw still advances it and the next try differs. What is kept is the
 * drawn grid, not the converted one, because MakeLevelText converts again when the pack is
 * written.
 */
#include "app/tools/hitline/HitLineLevelGenerator.h"

#include <algorithm>
#include <set>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "app/tools/common/ToolFiles.h"
#include "app/tools/hitline/HitLineLevelMaker.h"
#include "modes/line/hitline/rules/HitLineSolver.h"

namespace hitlinetools {

// Integer division makes the sizes grow in steps: style 9, index 29 gives width 4 + 6 + 2 = 12 and
// height 12 + 1 + 2 = 15.
GridSize SizeOf(int style, int index) {
    const int width = 4 + style * 2 / 3 + index / 10;
    return {width, width + index / 15 + style / 4};
}

HitLineLevelModel DrawShape(GridSize inner, int slides, engine::Random& random) {
    HitLineLevelModel drawn;
    drawn.width = inner.width + 2;
    drawn.height = inner.height + 2;
    const int W = drawn.width;
    drawn.blocks.assign(static_cast<size_t>(W * drawn.height), 0);
    // 0 free, 1 shape, 2 kept empty (the frame, the cells slides stop in front of, and the
    // start column below the start, so the maker's start is the walk's).
    std::vector<int> state(drawn.blocks.size(), 0);
    for (int r = 0; r < drawn.height; ++r)
        for (int c = 0; c < W; ++c)
            if (r == 0 || c == 0 || r == drawn.height - 1 || c == W - 1)
                state[static_cast<size_t>(r * W + c)] = 2;
    // Range leaves out its upper bound, so an inner height of 4 starts the walk in row 3 or 4, the
    // lower half of the grid.
    const int startRow = random.Range(1 + inner.height / 2, inner.height + 1);
    for (int r = startRow + 1; r < drawn.height; ++r) state[static_cast<size_t>(r * W + 1)] = 2;
    int at = startRow * W + 1;
    state[static_cast<size_t>(at)] = 1;
    const int steps[4] = {-W, W, -1, 1};
    // The cap on tries ends a walk that is boxed in; the shape then has fewer slides than asked,
    // and GenerateStyle drops it if it covers too little.
    for (int made = 0, tries = 0; made < slides && tries < slides * 20; ++tries) {
        const int step = steps[random.Range(0, 4)];
        // The longest run that way through cells not kept empty.
        int room = 0;
        while (state[static_cast<size_t>(at + step * (room + 1))] != 2) ++room;
        if (room == 0) continue;
        const int length = random.Range(1, room + 1);
        // With length at most room, this is at the furthest the kept-empty cell that ended the
        // count above, so it lies inside the grid.
        const int stop = at + step * (length + 1);
        if (state[static_cast<size_t>(stop)] == 1) continue;  // it would not stop there
        for (int k = 1; k <= length; ++k) state[static_cast<size_t>(at + step * k)] = 1;
        state[static_cast<size_t>(stop)] = 2;
        at += step * length;
        ++made;
    }
    for (size_t i = 0; i < state.size(); ++i) drawn.blocks[i] = state[i] == 1 ? 1 : 0;
    return drawn;
}

std::vector<HitLineLevelModel> GenerateStyle(int style, int count, engine::Random& random) {
    std::vector<HitLineLevelModel> levels;
    std::set<std::vector<int>> seen;
    for (int index = 0; static_cast<int>(levels.size()) < count; ++index) {
        // Size and slide count follow the levels kept so far, not the tries, so a rejected draw is
        // replaced by one of the same size.
        const GridSize size = SizeOf(style, static_cast<int>(levels.size()));
        const int area = size.width * size.height;
        const int slides = 6 + static_cast<int>(levels.size()) / 2 + 2 * style;
        HitLineLevelModel drawn = DrawShape(size, slides, random);
        // A 4x4 inner grid of style 0 needs 8 cells: 8 * 100 equals 16 * 50 and passes, 7 do not.
        const int cells = static_cast<int>(std::count(drawn.blocks.begin(), drawn.blocks.end(), 1));
        // Too thin a shape is a short corridor, not a puzzle; later styles fill more of their grid.
        if (cells * 100 < area * (50 + 2 * style)) continue;
        const HitLineLevelModel made = MakeLevel(drawn);
        // The codes go into the set before the search runs, so a shape that failed once is not
        // searched again.
        if (!seen.insert(made.blocks).second) continue;
        if (hitline::Solve(made, 200'000).outcome != hitline::SolveResult::Outcome::Solved) continue;
        // Numbered only once kept, so the numbers run from 1 without gaps and are unique keys for
        // the map in RunLevelGenerator.
        drawn.level = static_cast<int>(levels.size()) + 1;
        levels.push_back(std::move(drawn));
    }
    return levels;
}

int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command("hitline_generate",
                               "Writes the shipped hit-line levels, hitline_1.txt to hitline_" +
                                   std::to_string(kStyleCount) + ".txt.");
    std::string folder;
    uint32_t seed = kSeed;
    command
        .Add("--out", folder, "the folder to write to (the assets' LevelData/HitLine for the shipped ones)")
        .Required();
    command.Add("--seed", seed, "the seed of the random levels");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    for (int style = 0; style < kStyleCount; ++style) {
        // Seed 21 and style 3 give 21003; a source per style keeps one style's rejected draws from
        // changing the next style's levels.
        engine::Random random(seed * 1000u + static_cast<uint32_t>(style));
        const auto drawn = GenerateStyle(style, kLevelsPerStyle, random);
        std::map<int, HitLineLevelModel> byNumber;
        for (const auto& level : drawn) byNumber.emplace(level.level, level);
        const std::string pack = tools::PackName("hitline", style + 1);
        std::string error;
        // A failed write ends the run, but the packs of earlier styles are already written by
        // then.
        if (!tools::WritePack(folder, pack, tools::kUtf8Bom + MakeLevelText(byNumber), error)) {
            err << command.Name() << ": " << error << "\n";
            return 1;
        }
        out << tools::PackFile(folder, pack).string() << ": " << drawn.size() << " levels, "
            << drawn.front().width << "x" << drawn.front().height << " to " << drawn.back().width << "x"
            << drawn.back().height << "\n";
    }
    return 0;
}

}  // namespace hitlinetools
