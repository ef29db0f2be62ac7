/*
 * Generates the escape levels of each style and writes them to one text file per style.
 * RunLevelGenerator seeds a random source for each style and calls GenerateStyle, which draws
 * boards with RandomBoard, explores them and matches positions to the move counts TargetMoves asks
 * for. CanonicalKey turns a level into a text that is equal for its turned and mirrored twins; the
 * set `seen` carries those keys from style to style, so no level comes twice in a run. The same
 * seed repeats the same draws, so a change in the order of random calls changes the levels.
 */
#include "app/tools/escape/EscapeLevelGenerator.h"

#include "app/tools/common/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "modes/block/escape/rules/EscapeLevelText.h"
#include "modes/block/escape/rules/EscapeSolver.h"

namespace escapetools {

using escape::EscapeCellDataModel;
using escape::EscapeLevelModel;

namespace {

// Boards whose positions outnumber this are skipped: the game's search should stay quick.
constexpr int64_t kMaxBoardStates = 1'500'000;

// A cell under one of the eight turns and mirrors of a square of side s.
int Transform(int cell, int s, int symmetry) {
    // The swap comes before the mirrors. On side 5, cell 14 (row 2, column 4) becomes 10 under 1,
    // 22 under 4, and 2 under 6: swapped to row 4, column 2, then mirrored to row 0.
    int r = cell / s, c = cell % s;
    if (symmetry & 4) std::swap(r, c);
    if (symmetry & 1) c = s - 1 - c;
    if (symmetry & 2) r = s - 1 - r;
    return r * s + c;
}

// An explored board. The positions in `atMoves` are raw states of the SlideSpace built from
// `start`, so only a space built from the same `start` can turn them back into levels.
struct Candidate {
    EscapeLevelModel start;
    int maxMoves = 0;
    std::map<int, std::vector<uint8_t>> atMoves;  // a position of each fewest-moves count
    bool used = false;
};

}  // namespace

// The order matters beyond the listing: a style's place goes into its seed, and the first style
// gets the tutorial level.
const std::vector<StylePlan>& ShippedStyles() {
    static const std::vector<StylePlan> styles = {
        {"escape_1", 5, 3, 6, 2, 7},      {"escape_2", 5, 4, 7, 4, 9},      {"escape_3", 6, 6, 9, 6, 11},
        {"escape_4", 6, 7, 10, 8, 13},    {"escape_5", 6, 8, 11, 10, 15},   {"escape_6", 6, 8, 12, 12, 17},
        {"escape_7", 6, 9, 12, 14, 19},   {"escape_8", 6, 9, 12, 16, 21},   {"escape_9", 6, 10, 13, 18, 23},
        {"escape_10", 6, 10, 13, 20, 26}, {"escape_11", 6, 10, 13, 22, 30},
    };
    return styles;
}

int TargetMoves(const StylePlan& plan, int index, int count) {
    // Also keeps the division below from dividing by zero.
    if (count <= 1) return plan.movesFrom;
    const int span = plan.movesTo - plan.movesFrom;
    // Adding (count - 1) / 2 rounds to the nearest count. For 2 to 7 over 30 levels, index 2 gives
    // (10 + 14) / 29 = 0, so 2 moves; index 3 gives (15 + 14) / 29 = 1, so 3.
    return plan.movesFrom + (span * index + (count - 1) / 2) / (count - 1);
}

EscapeLevelModel TutorialLevel() {
    EscapeLevelModel level;
    level.m_nLevelID = 1;
    level.m_nColumn = level.m_nRow = 5;
    // Cell 14 is the right end of row 2. The escape block lies in that row at columns 0 and 1, and
    // the vertical block crosses it at column 2, so that block must slide away first.
    level.m_nMapOut = 14;
    level.m_nVersion = 1;
    level.m_listEscapeCellData = {{escape::kHorizontal, {10, 11}, 0, true},
                                  {escape::kVertical, {7, 12}, 1, false}};
    return level;
}

EscapeLevelModel RandomBoard(const StylePlan& plan, int blocks, engine::Random& random) {
    const int s = plan.side;
    // Laid out with the door on the right of row `line`, then turned to the door's side.
    const int line = random.Range(1, s - 1);
    std::vector<bool> taken(static_cast<size_t>(s * s), false);
    std::vector<EscapeCellDataModel> laid;
    // Tests all cells before it marks one, so a refused block leaves the board as it was.
    auto lay = [&](bool horizontal, int r, int c, int length, bool escape) {
        std::vector<int> cells;
        for (int j = 0; j < length; ++j) cells.push_back(horizontal ? r * s + c + j : (r + j) * s + c);
        for (int cell : cells)
            if (taken[static_cast<size_t>(cell)]) return false;
        for (int cell : cells) taken[static_cast<size_t>(cell)] = true;
        laid.push_back({horizontal ? escape::kHorizontal : escape::kVertical, cells, 0, escape});
        return true;
    };
    // Laid first, on an empty board, so it always fits and is always block 0. It starts at column
    // s - 3 at the latest, which leaves the cell at the door free.
    lay(true, line, random.Range(0, s - 2), 2, true);
    // The tries are bounded because a crowded board may have no room left; the board then has
    // fewer blocks than asked.
    for (int tries = 0; tries < 200 && static_cast<int>(laid.size()) < blocks + 1; ++tries) {
        const bool horizontal = random.Range(0, 2) == 0;
        const int length = random.Range(0, 10) < 7 ? 2 : 3;
        // The ranges keep the whole block on the board: on side 6 a vertical block of three starts
        // at row 0 to 3.
        const int r = random.Range(0, s - (horizontal ? 0 : length - 1));
        const int c = random.Range(0, s - (horizontal ? length - 1 : 0));
        // A horizontal block in the door's row could never leave it.
        if (horizontal && r == line) continue;
        lay(horizontal, r, c, length, false);
    }
    // Right 55 %, left, top and bottom 15 % each.
    const int pick = random.Range(0, 100);
    // From a door on the right, 1 mirrors it to the left, 4 swaps it to the bottom, and 6 swaps
    // and then mirrors it to the top.
    const int symmetry = pick < 55 ? 0 : pick < 70 ? 1 : pick < 85 ? 4 : 6;
    EscapeLevelModel level;
    level.m_nColumn = level.m_nRow = s;
    level.m_nVersion = 1;
    level.m_nMapOut = Transform(line * s + s - 1, s, symmetry);
    for (size_t b = 0; b < laid.size(); ++b) {
        EscapeCellDataModel block = laid[b];
        for (int& cell : block.m_listPosIndex) cell = Transform(cell, s, symmetry);
        // A mirror reverses the cells: 10, 11 on side 5 become 14, 13. Sorting puts them back in
        // rising order.
        std::sort(block.m_listPosIndex.begin(), block.m_listPosIndex.end());
        // Only the swap of rows and columns changes a block's direction; the mirrors keep it.
        if (symmetry & 4) block.m_nDirection = block.IsHorizontal() ? escape::kVertical : escape::kHorizontal;
        block.m_nIndex = static_cast<int>(b);
        level.m_listEscapeCellData.push_back(std::move(block));
    }
    return level;
}

std::string CanonicalKey(const EscapeLevelModel& level) {
    const int s = level.m_nColumn;
    std::string best;
    // Transform holds for squares only, so another board is keyed as it stands.
    const int symmetries = level.m_nColumn == level.m_nRow ? 8 : 1;
    for (int symmetry = 0; symmetry < symmetries; ++symmetry) {
        std::vector<std::string> blocks;
        for (const EscapeCellDataModel& b : level.m_listEscapeCellData) {
            std::vector<int> cells;
            for (int cell : b.m_listPosIndex) cells.push_back(Transform(cell, s, symmetry));
            std::sort(cells.begin(), cells.end());
            const bool horizontal = b.IsHorizontal() != ((symmetry & 4) != 0);
            std::string key = std::string(b.m_bEscape ? "E" : "") + (horizontal ? "h" : "v");
            for (int cell : cells) key += std::to_string(cell) + ",";
            blocks.push_back(key);
        }
        // Sorting makes the key independent of the order in which the blocks are listed.
        std::sort(blocks.begin(), blocks.end());
        std::string key = std::to_string(s) + "x" + std::to_string(level.m_nRow) + ":" +
                          std::to_string(Transform(level.m_nMapOut, s, symmetry)) + ";";
        for (const std::string& b : blocks) key += b + ";";
        // The smallest text stands for all the variants. The tutorial's own is
        // "5x5:14;Eh10,11,;v7,12,;", but its key is the half turn's "5x5:10;Eh13,14,;v12,17,;".
        if (best.empty() || key < best) best = key;
    }
    return best;
}

std::vector<GeneratedLevel> GenerateStyle(const StylePlan& plan, int count, bool tutorialFirst,
                                          engine::Random& random, std::set<std::string>& seen,
                                          int maxBoards) {
    std::vector<GeneratedLevel> levels;
    int first = 0;
    if (tutorialFirst && count > 0) {
        // The tutorial's count comes from the solver, not from TargetMoves; the other levels keep
        // the targets of their own indexes.
        levels.push_back({TutorialLevel(), escape::Solve(TutorialLevel()).moves});
        seen.insert(CanonicalKey(TutorialLevel()));
        first = 1;
    }
    // The counts asked for, hardest first: each takes the board of the smallest maximum that has it.
    std::vector<int> wanted;
    for (int i = first; i < count; ++i) wanted.push_back(TargetMoves(plan, i, count));
    std::sort(wanted.rbegin(), wanted.rend());
    std::vector<Candidate> boards;
    std::vector<int> picked;  // board of each wanted count, in `wanted` order
    for (int made = 0; picked.size() < wanted.size(); ++made) {
        if (made >= maxBoards)
            throw std::runtime_error(std::string(plan.package) + ": " + std::to_string(maxBoards) +
                                     " random boards did not give the levels asked for");
        Candidate board;
        board.start = RandomBoard(plan, random.Range(plan.blocksFrom, plan.blocksTo + 1), random);
        const escape::SlideSpace space(board.start);
        const escape::Reach reach = escape::Explore(space, space.Start(), kMaxBoardStates);
        // A search cut off at the limit has not seen every position, so its counts are not used.
        if (!reach.complete) continue;
        // How many positions of each count have come up so far. The n-th replaces the kept one
        // with a chance of 1 in n, so the first is always kept and all end up equally likely.
        std::map<int, int> seenAt;
        for (size_t i = 0; i < reach.Count(); ++i) {
            if (reach.toOpen[i] < 0) continue;
            // `toOpen` counts the slides until the door is open; the escape itself is one more.
            const int moves = reach.toOpen[i] + 1;
            board.maxMoves = std::max(board.maxMoves, moves);
            // One position of each count, drawn evenly among them.
            if (random.Range(0, ++seenAt[moves]) == 0)
                board.atMoves[moves].assign(reach.State(i), reach.State(i) + reach.stride);
        }
        // `wanted` falls, so its last entry is the easiest; a board that cannot reach even that is
        // of no use.
        if (board.maxMoves < wanted.back()) continue;
        boards.push_back(std::move(board));
        // Only when enough boards reach each count (the k-th hardest board at least the k-th
        // hardest count) can the assignment succeed.
        std::vector<int> maxima;
        for (const auto& b : boards) maxima.push_back(b.maxMoves);
        std::sort(maxima.rbegin(), maxima.rend());
        bool enough = maxima.size() >= wanted.size();
        // With maxima 9, 7, 4 and wanted 8, 7, 5 the third board falls short, so another is drawn.
        for (size_t k = 0; enough && k < wanted.size(); ++k) enough = maxima[k] >= wanted[k];
        if (!enough) continue;
        // Each new board restarts the assignment from nothing, since it may suit a count that an
        // older board took before.
        for (auto& b : boards) b.used = false;
        picked.clear();
        std::vector<size_t> order(boards.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return boards[a].maxMoves < boards[b].maxMoves; });
        std::set<std::string> keys;
        for (int moves : wanted) {
            bool found = false;
            for (size_t i : order) {
                Candidate& b = boards[i];
                if (b.used || b.maxMoves < moves) continue;
                const escape::SlideSpace space(b.start);
                // `at` relies on there being no gaps: a position n moves from the end leads to one
                // at n - 1, so each count up to `maxMoves` has an entry.
                const std::string key = CanonicalKey(space.LevelAt(b.atMoves.at(moves).data()));
                // `keys` holds this attempt's levels apart from `seen`, so an attempt that fails
                // leaves nothing behind in `seen`.
                if (seen.count(key) || keys.count(key)) continue;
                b.used = true;
                keys.insert(key);
                picked.push_back(static_cast<int>(i));
                found = true;
                break;
            }
            if (!found) break;
        }
        // A partial assignment is dropped whole, which keeps the loop drawing boards.
        if (picked.size() < wanted.size()) picked.clear();
    }
    // Easiest first; the board's order keeps ties stable.
    std::vector<std::pair<int, int>> chosen;  // (moves, board)
    for (size_t k = 0; k < wanted.size(); ++k) chosen.emplace_back(wanted[k], picked[k]);
    std::sort(chosen.begin(), chosen.end());
    for (const auto& [moves, board] : chosen) {
        const Candidate& b = boards[static_cast<size_t>(board)];
        const escape::SlideSpace space(b.start);
        GeneratedLevel level{space.LevelAt(b.atMoves.at(moves).data()), moves};
        // Numbered by place in the list, so after a tutorial level the first one here is 2.
        level.level.m_nLevelID = static_cast<int>(levels.size()) + 1;
        seen.insert(CanonicalKey(level.level));
        levels.push_back(std::move(level));
    }
    return levels;
}

int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command("escape_generate", "Writes the shipped escape levels, one file per style.");
    std::string folder;
    uint32_t seed = kSeed;
    command.Add("--out", folder, "the folder to write to (the assets' LevelData/Escape for the shipped ones)")
        .Required();
    command.Add("--seed", seed, "the seed of the random boards");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    std::set<std::string> seen;
    const auto& styles = ShippedStyles();
    try {
        std::filesystem::create_directories(folder);
        for (size_t s = 0; s < styles.size(); ++s) {
            // Style 2 under seed 29 starts from 29002. Each style has its own sequence, whatever
            // number of draws the styles before it took.
            engine::Random random(seed * 1000u + static_cast<uint32_t>(s));
            const auto levels = GenerateStyle(styles[s], kLevelsPerStyle, s == 0, random, seen);
            std::string text;
            for (const auto& level : levels) text += escape::FormatLevelLine(level.level) + "\n";
            const auto path = std::filesystem::path(folder) / (std::string(styles[s].package) + ".txt");
            const auto part = std::filesystem::path(path.string() + ".part");
            {
                // The inner block closes the stream before the rename, and the flush brings out
                // write errors while the old file is still in place.
                std::ofstream file(part, std::ios::binary | std::ios::trunc);
                file << text;
                if (!file.flush()) {
                    err << "escape_generate: cannot write " << part.string() << "\n";
                    return 1;
                }
            }
            std::filesystem::rename(part, path);
            out << path.string() << ":";
            for (const auto& level : levels) out << " " << level.moves;
            out << "\n";
        }
    } catch (const std::exception& e) {
        // A style that runs out of boards ends here too; the files of the styles before it are
        // already written and stay.
        err << "escape_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace escapetools
