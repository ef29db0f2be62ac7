/*
 * Builds folding levels backwards from play: GrowLevel seeds a few coloured cells, applies random
 * legal folds and marks the landed cells as targets, which makes the board before those folds a
 * solvable level. GenerateStyle then filters the candidates by opening choices, novelty, the
 * solver's fewest folds and, past the first style, traps, and sorts what is left.
 * RunFoldingLevelGenerator writes one file per style and carries one set of canonical lines
 * through them, so a puzzle used in one style is refused in the later ones.
 */
#include "app/tools/folding/FoldingLevelGenerator.h"

#include "app/tools/common/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "modes/block/folding/rules/FlodingLevelText.h"
#include "modes/block/folding/rules/FoldGeometry.h"

namespace foldingtools {

using folding::Colour;
using folding::Dir;
using folding::FlodingLevelModel;
using folding::Fold;
using folding::Grid;

namespace {

// A candidate the solver cannot settle within this many boards is drawn again.
constexpr int64_t kGeneratorBudget = 2'000'000;
// This scales a budget shared by the whole style: 10 levels get 40,000 attempts together, and an
// easy level leaves more for the others.
constexpr int kAttemptsPerLevel = 4000;

// Free cells are grey while the board grows: a fold may land only on them.
constexpr Colour kFree = folding::kGrayColour;

// Row s holds the ranges for style s, counted from 0. GenerateStyle draws from them with both ends
// included, and uses the fold range again to judge the solver's result.
constexpr StylePlan kPlans[kStyleCount] = {
    {2, 3, 2, 4, 1, 2, 2, 3},   //
    {3, 4, 3, 4, 1, 2, 3, 4},   //
    {3, 4, 4, 5, 2, 3, 4, 5},   //
    {4, 5, 4, 5, 2, 3, 5, 6},   //
    {4, 5, 5, 6, 3, 4, 6, 7},   //
    {5, 6, 5, 6, 3, 4, 7, 8},   //
    {5, 6, 6, 7, 4, 5, 8, 9},   //
    {6, 7, 6, 7, 4, 6, 9, 11},  //
};

// Random::Range leaves out its upper bound, hence the + 1: Between(random, 2, 3) gives 2 or 3.
int Between(engine::Random& random, int lo, int hi) {
    return random.Range(lo, hi + 1);
}

std::vector<int> FreeCells(const Grid& grid) {
    std::vector<int> free;
    for (size_t i = 0; i < grid.cells.size(); ++i)
        if (grid.cells[i] == kFree) free.push_back(static_cast<int>(i));
    return free;
}

// Counts pairs of colour and direction that can be folded on the opening board, so one colour with
// two open directions counts as 2. Targets enter the grid as grey because a fold may land on them,
// and IsGroup keeps grey itself from being tried as a colour to fold.
int LegalFolds(const FlodingLevelModel& level) {
    Grid grid{level.m_nRow, level.m_nColumn, {}};
    std::vector<Colour> colours;
    for (const auto& cell : level.m_arrFlodBlockMap) {
        const Colour c = cell.m_bTip ? folding::kGrayColour : folding::ColourOf(cell.m_Color);
        grid.cells.push_back(c);
        if (folding::IsGroup(c) && std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    }
    int legal = 0;
    for (Colour c : colours)
        for (Dir dir : folding::kDirs) legal += folding::FoldTargets(grid, c, dir).has_value();
    return legal;
}

// The level after one fold: its landed cells are plain cells of the colour.
FlodingLevelModel AfterFold(const FlodingLevelModel& level, const Fold& fold) {
    // Works on a copy, and a fold that is not legal returns it unchanged. The grid is filled in
    // the order of m_arrFlodBlockMap, so the cell indices from FoldTargets fit both. Clearing the
    // target mark matters: a landed cell left as a target would be read as grey again by the next
    // fold.
    FlodingLevelModel after = level;
    Grid grid{level.m_nRow, level.m_nColumn, {}};
    for (const auto& cell : level.m_arrFlodBlockMap)
        grid.cells.push_back(cell.m_bTip ? folding::kGrayColour : folding::ColourOf(cell.m_Color));
    if (auto lands = folding::FoldTargets(grid, fold.colour, fold.dir))
        for (int cell : *lands)
            after.m_arrFlodBlockMap[static_cast<size_t>(cell)] = {std::string(folding::NameOf(fold.colour)),
                                                                  false};
    return after;
}

}  // namespace

// A trap is a legal first fold after which the solver proves that no solution is left. A search
// that ends for lack of budget is not counted, so the result can be too low but does not call an
// undecided fold a trap. Each legal fold costs one full solve, which is why GenerateStyle calls
// this last.
int CountTraps(const FlodingLevelModel& level) {
    Grid grid{level.m_nRow, level.m_nColumn, {}};
    std::vector<Colour> colours;
    for (const auto& cell : level.m_arrFlodBlockMap) {
        const Colour c = cell.m_bTip ? folding::kGrayColour : folding::ColourOf(cell.m_Color);
        grid.cells.push_back(c);
        if (folding::IsGroup(c) && std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    }
    int traps = 0;
    for (Colour c : colours)
        for (Dir dir : folding::kDirs)
            if (folding::FoldTargets(grid, c, dir) &&
                folding::Solve(AfterFold(level, {c, dir}), kGeneratorBudget).outcome ==
                    folding::SolveResult::Outcome::NoSolution)
                ++traps;
    return traps;
}

// Gives equal text for levels that differ only by a turn, a mirror image or a swap of colours. A
// 2x2 grid with one plain cell and three targets of its colour gives "2,2,c0#c0_t#c0_t#c0_t#"
// whichever corner the plain cell is in, as "#" sorts before "_". The text serves as a key for
// comparison.
std::string CanonicalLine(const FlodingLevelModel& level) {
    const int rows = level.m_nRow, columns = level.m_nColumn;
    std::string best;
    // The eight turns and mirror images of the grid, each with its colours named by first appearance.
    for (int t = 0; t < 8; ++t) {
        const bool swap = t >= 4;
        const int outRows = swap ? columns : rows, outColumns = swap ? rows : columns;
        std::string line = std::to_string(outRows) + "," + std::to_string(outColumns) + ",";
        std::vector<std::string> names;
        for (int r = 0; r < outRows; ++r)
            for (int c = 0; c < outColumns; ++c) {
                // Runs from the output cell back to its source: the axes are swapped first, then
                // the flips use the source's own rows and columns, so non-square grids stay in
                // range.
                int sr = swap ? c : r, sc = swap ? r : c;
                if (t & 1) sr = rows - 1 - sr;
                if (t & 2) sc = columns - 1 - sc;
                const auto& cell = level.At(sr, sc);
                std::string token = "Nil";
                if (cell.m_Color != folding::kNil) {
                    auto it = std::find(names.begin(), names.end(), cell.m_Color);
                    // The iterator is taken from insert because growing the vector may invalidate
                    // the old one; its distance from the start is the colour's number.
                    if (it == names.end()) it = names.insert(names.end(), cell.m_Color);
                    token = "c" + std::to_string(it - names.begin());
                    if (cell.m_bTip) token += "_t";
                }
                line += token + "#";
            }
        if (best.empty() || line < best) best = line;
    }
    return best;
}

// Styles out of range use the nearest row: -1 gets the first plan and kStyleCount the last.
StylePlan PlanOf(int style) {
    return kPlans[std::clamp(style, 0, kStyleCount - 1)];
}

// Returns nothing when a seed finds no free cell or when no fold is legal before the wanted number
// is reached; the caller simply draws again. On success grown.folds holds exactly `folds` entries,
// in an order that solves the level.
std::optional<Grown> GrowLevel(int rows, int columns, int colours, int folds, engine::Random& random) {
    Grid grid{rows, columns, std::vector<Colour>(static_cast<size_t>(rows * columns), kFree)};
    std::vector<bool> target(grid.cells.size(), false);
    std::vector<Colour> palette;
    for (Colour c = 1; c <= folding::kGroupCount; ++c) palette.push_back(c);
    // Shuffles from the back, swapping each place with one at or before it, so that cutting the
    // list below leaves a random choice of distinct colours.
    for (size_t i = palette.size(); i > 1; --i)
        std::swap(palette[i - 1], palette[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    palette.resize(static_cast<size_t>(std::clamp(colours, 1, folding::kGroupCount)));

    // The seeds: a cell, or two side by side.
    for (Colour c : palette) {
        // Listed afresh for each colour because the earlier seeds have taken cells.
        const auto free = FreeCells(grid);
        if (free.empty()) return std::nullopt;
        const int cell = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
        grid.cells[static_cast<size_t>(cell)] = c;
        if (random.Range(0, 2) == 0) continue;
        const int r = cell / columns, col = cell % columns;
        std::vector<int> next;
        if (r > 0) next.push_back(cell - columns);
        if (r + 1 < rows) next.push_back(cell + columns);
        // The column tests stop a step from wrapping round a row: with 4 columns, cell 3 has no
        // right neighbour, although cell 4 exists at the start of the next row.
        if (col > 0) next.push_back(cell - 1);
        if (col + 1 < columns) next.push_back(cell + 1);
        // A seed must not overwrite another colour. If no free neighbour is left, it stays a
        // single cell.
        std::erase_if(next, [&](int n) { return grid.cells[static_cast<size_t>(n)] != kFree; });
        if (!next.empty())
            grid.cells[static_cast<size_t>(
                next[static_cast<size_t>(random.Range(0, static_cast<int>(next.size())))])] = c;
    }

    // The solved board, grown one fold at a time.
    Grown grown;
    for (int f = 0; f < folds; ++f) {
        struct Option {
            Fold fold;
            std::vector<int> lands;
        };
        // All legal folds go into one list before the draw, so a colour with more open directions
        // is more likely to be picked. The landing cells are kept with each option to avoid
        // working them out twice.
        std::vector<Option> options;
        for (Colour c : palette)
            for (Dir dir : folding::kDirs)
                if (auto lands = folding::FoldTargets(grid, c, dir))
                    options.push_back({{c, dir}, std::move(*lands)});
        if (options.empty()) return std::nullopt;
        const Option& pick = options[static_cast<size_t>(random.Range(0, static_cast<int>(options.size())))];
        // Landed cells take the colour at once, so the next fold starts from the enlarged group.
        // The target mark records that they were not there at the start; seed cells keep false and
        // become the plain cells of the level.
        for (int cell : pick.lands) {
            grid.cells[static_cast<size_t>(cell)] = pick.fold.colour;
            target[static_cast<size_t>(cell)] = true;
        }
        grown.folds.push_back(pick.fold);
    }

    // Unfolded: the folded cells are targets again; trimmed to the cells in use.
    int top = rows, bottom = -1, left = columns, right = -1;
    // The bounds start inside out, so the first used cell sets all four. At least one seed exists,
    // so the box is not empty. Used rows 1 to 2 give a level of 2 - 1 + 1 = 2 rows.
    for (int i = 0; i < rows * columns; ++i)
        if (grid.cells[static_cast<size_t>(i)] != kFree) {
            top = std::min(top, i / columns);
            bottom = std::max(bottom, i / columns);
            left = std::min(left, i % columns);
            right = std::max(right, i % columns);
        }
    FlodingLevelModel& level = grown.level;
    level.m_nLevelID = 1;
    level.m_nRow = bottom - top + 1;
    level.m_nColumn = right - left + 1;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // The index uses the width of the untrimmed grid, since grid and target still have
            // that layout. Cells inside the box that stayed free become Nil.
            const size_t i = static_cast<size_t>(r * columns + c);
            const Colour colour = grid.cells[i];
            level.m_arrFlodBlockMap.push_back(
                colour == kFree ? folding::FlodBlockModel{std::string(folding::kNil), false}
                                : folding::FlodBlockModel{std::string(folding::NameOf(colour)), target[i]});
        }
    return grown;
}

FlodingLevelModel TutorialLevel() {
    std::string why;
    // The result is dereferenced without a test, so this literal must remain a line that
    // InitFlodModel accepts.
    return *folding::InitFlodModel("2,2,RG#RG_t#RG_t#RG_t", 1, why);
}

std::vector<ShippedLevel> GenerateStyle(int style, int count, engine::Random& random,
                                        std::set<std::string>& seen) {
    const StylePlan plan = PlanOf(style);
    std::vector<ShippedLevel> levels;
    // The first style opens with the lesson, whose fewest folds are given by hand: one cell covers
    // a second, then the pair covers the other two. Its key goes into `seen` so that no random
    // level repeats it.
    if (style == 0 && count > 0) {
        FlodingLevelModel lesson = TutorialLevel();
        seen.insert(CanonicalLine(lesson));
        levels.push_back({lesson, 2});
    }
    const size_t fixed = levels.size();
    // The attempt limit means the result may hold fewer than `count` levels; the caller has to
    // check the size.
    for (int attempt = 0; static_cast<int>(levels.size()) < count && attempt < kAttemptsPerLevel * count;
         ++attempt) {
        const int rows = Between(random, plan.minRows, plan.maxRows);
        const int columns = Between(random, plan.minColumns, plan.maxColumns);
        const int colours = Between(random, plan.minColours, plan.maxColours);
        // One fold more than the plan allows may be grown, because the solver can find a shorter
        // way: with a maximum of 3, a board grown in 4 folds is kept if 3 are enough.
        const int folds = Between(random, plan.minFolds, plan.maxFolds + 1);
        auto grown = GrowLevel(rows, columns, colours, folds, random);
        if (!grown) continue;
        // A level starts with a choice to make.
        if (LegalFolds(grown->level) < 2) continue;
        // The checks run from cheap to costly: legal folds and the key come before the solver, and
        // the traps, with a solve for each legal fold, come after it.
        const std::string line = CanonicalLine(grown->level);
        if (seen.count(line)) continue;
        const auto solved = folding::Solve(grown->level, kGeneratorBudget);
        if (solved.outcome != folding::SolveResult::Outcome::Solved) continue;
        const int fewest = static_cast<int>(solved.folds.size());
        if (fewest < plan.minFolds || fewest > plan.maxFolds) continue;
        // Past the first style a level has a fold that looks right and is not.
        if (style > 0 && CountTraps(grown->level) == 0) continue;
        // Only accepted levels are recorded, so a rejected board may still serve a later style
        // with other limits.
        seen.insert(line);
        levels.push_back({std::move(grown->level), fewest});
    }
    // Orders by fewest folds, then by cell count. The level text settles ties, since std::sort
    // does not keep equal elements in their drawn order. The lesson lies before `fixed` and stays
    // first.
    std::sort(levels.begin() + static_cast<std::ptrdiff_t>(fixed), levels.end(),
              [](const ShippedLevel& a, const ShippedLevel& b) {
                  return std::tuple(a.fewest, a.level.CellCount(), folding::FormatLevelLine(a.level)) <
                         std::tuple(b.fewest, b.level.CellCount(), folding::FormatLevelLine(b.level));
              });
    // Numbered after the sort, replacing the provisional 1 from GrowLevel, so ids follow the final
    // order.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].level.m_nLevelID = static_cast<int>(i) + 1;
    return levels;
}

int RunFoldingLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::string folder;
    uint32_t seed = kSeed;
    tools::CommandLine command("folding_generate", "Writes the shipped folding levels, flod_1.txt to flod_" +
                                                       std::to_string(kStyleCount) +
                                                       ".txt, each proved by the solver.");
    command.Add("--out", folder, "the folder to write to (the assets' LevelData/Flod for the shipped ones)")
        .Required();
    command.Add("--seed", seed, "the seed of the random levels");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    namespace fs = std::filesystem;
    const fs::path target(folder);
    std::error_code ec;
    if (!fs::is_directory(target, ec)) {
        err << "folding_generate: " << target << " is not a folder\n";
        return 2;
    }
    std::set<std::string> seen;
    for (int style = 0; style < kStyleCount; ++style) {
        engine::Random random(seed * 1000u + static_cast<uint32_t>(style));
        const auto levels = GenerateStyle(style, kLevelsPerStyle, random, seen);
        // A short style ends the run with status 1 before its file is opened, leaving any existing
        // file of that name untouched. Status 2 stands for a folder or file that cannot be used.
        if (static_cast<int>(levels.size()) < kLevelsPerStyle) {
            err << "folding_generate: style " << style + 1 << " has only " << levels.size() << " levels\n";
            return 1;
        }
        const fs::path file = target / ("flod_" + std::to_string(style + 1) + ".txt");
        // Binary mode keeps line ends as a single "\n" on every platform, so the same levels give
        // the same bytes.
        std::ofstream output(file, std::ios::binary | std::ios::trunc);
        for (const auto& level : levels) output << folding::FormatLevelLine(level.level) << "\n";
        // Closed before the test because buffered text may reach the disk only now; a failure then
        // shows in the stream state.
        output.close();
        if (!output) {
            err << "folding_generate: cannot write " << file << "\n";
            return 2;
        }
        out << file.string() << ": " << levels.size() << " levels, fewest folds";
        for (const auto& level : levels) out << " " << level.fewest;
        out << "\n";
    }
    return 0;
}

}  // namespace foldingtools
