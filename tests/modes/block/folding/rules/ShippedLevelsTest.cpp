// Every shipped folding level reads through the parser and is solved by the solver, its folds
// replayed through the board's rules: a broken generator or a hand edit cannot ship an unsolvable
// level. The levels are distinct puzzles and rise in fewest folds within and across the styles;
// the first level of the first style is the lesson's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/folding/rules/FlodingSolver.h"
#include "tests/modes/block/folding/rules/FoldingTestBoard.h"
#include "tests/modes/line/support/ShippedAssets.h"

namespace {

using namespace foldingtest;
using linetest::ReadShippedAsset;

nlohmann::json Catalogue() {
    return nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Folding_Load_Info.json"));
}

// The level up to turns, mirror images and colour names: the looks are dealt at every start, so
// two levels that differ only so are the same puzzle.
std::string Shape(const FlodingLevelModel& level) {
    std::string best;
    for (int t = 0; t < 8; ++t) {
        const bool swap = t >= 4;
        const int rows = swap ? level.m_nColumn : level.m_nRow,
                  columns = swap ? level.m_nRow : level.m_nColumn;
        std::string shape = std::to_string(rows) + "x" + std::to_string(columns) + ":";
        std::vector<std::string> names;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                int sr = swap ? c : r, sc = swap ? r : c;
                if (t & 1) sr = level.m_nRow - 1 - sr;
                if (t & 2) sc = level.m_nColumn - 1 - sc;
                const FlodBlockModel& cell = level.At(sr, sc);
                if (cell.m_Color == kNil) {
                    shape += "#.";
                    continue;
                }
                auto it = std::find(names.begin(), names.end(), cell.m_Color);
                if (it == names.end()) it = names.insert(names.end(), cell.m_Color);
                shape += "#" + std::to_string(it - names.begin()) + (cell.m_bTip ? "t" : "");
            }
        if (best.empty() || shape < best) best = shape;
    }
    return best;
}

// The solver's folds played as a player plays them: touch a cell of the colour, fold, wait for
// the turn.
bool Replay(const FlodingLevelModel& level, const std::vector<Fold>& folds, bool tutorial, std::string& why) {
    FlodingBoard board;
    if (!board.Start(level, tutorial)) {
        why = "the board refuses it";
        return false;
    }
    for (size_t i = 0; i < folds.size(); ++i) {
        const auto group = GroupOf(board.grid(), folds[i].colour);
        if (board.Solved() || group.empty() || !board.ChooseColor(group.front()) ||
            !board.MoveFlodingBlocksByKind(folds[i].dir)) {
            why = "fold " + std::to_string(i + 1) + " (" + DirName(folds[i].dir) + ") is refused";
            return false;
        }
        while (board.Turning()) board.TurnStep();
    }
    why = "the folds leave grey cells";
    return board.Solved();
}

TEST(ShippedFoldingLevels, TheCatalogueListsEveryFoldingStyleOnce) {
    std::vector<int> styles;
    std::set<std::string> packages, saves;
    const auto catalogue = Catalogue();
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_TRUE(saves.insert(e.at("saveName").get<std::string>()).second) << e;
        EXPECT_FALSE(e.at("styleName").get<std::string>().empty()) << e;
    }
    EXPECT_EQ(styles, (std::vector<int>{501, 502, 503, 504, 505, 506, 507, 508}));
}

TEST(ShippedFoldingLevels, EachStyleHasThirtyDistinctLevelsTheSolverSolvesRisingInFolds) {
    std::map<std::string, std::string> shapes;  // shape to where it was first seen
    int lastMin = 0, lastMax = 0;
    double lastMean = 0;
    const auto catalogue = Catalogue();
    ASSERT_EQ(catalogue.at("LoadingText_List").size(), 8u);
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        auto file = ParseLevelFile(ReadShippedAsset("LevelData/Flod/" + package + ".txt"), package);
        EXPECT_TRUE(file.errors.empty()) << package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        EXPECT_GE(file.Count(), 30) << package;
        std::vector<int> fewest;
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string where = package + " level " + std::to_string(n);
            const FlodingLevelModel* level = file.Find(n);
            ASSERT_NE(level, nullptr) << where;
            const auto [seen, fresh] = shapes.emplace(Shape(*level), where);
            EXPECT_TRUE(fresh) << where << " is the puzzle of " << seen->second;
            const SolveResult solved = Solve(*level);
            ASSERT_EQ(solved.outcome, SolveResult::Outcome::Solved) << where;
            std::string why;
            EXPECT_TRUE(Replay(*level, solved.folds, false, why)) << where << ": " << why;
            fewest.push_back(static_cast<int>(solved.folds.size()));
        }
        if (fewest.empty()) continue;
        EXPECT_TRUE(std::is_sorted(fewest.begin(), fewest.end())) << package;
        const int min = *std::min_element(fewest.begin(), fewest.end());
        const int max = *std::max_element(fewest.begin(), fewest.end());
        const double mean =
            std::accumulate(fewest.begin(), fewest.end(), 0.0) / static_cast<double>(fewest.size());
        EXPECT_GE(min, lastMin) << package;
        EXPECT_GE(max, lastMax) << package;
        EXPECT_GT(mean, lastMean) << package;
        lastMin = min;
        lastMax = max;
        lastMean = mean;
    }
}

TEST(ShippedFoldingLevels, TheFirstLevelIsTheLessonsRightThenDown) {
    auto file = ParseLevelFile(ReadShippedAsset("LevelData/Flod/flod_1.txt"), "flod_1");
    const FlodingLevelModel* lesson = file.Find(1);
    ASSERT_NE(lesson, nullptr);
    const Colour rg = ColourOf("RG");
    std::string why;
    EXPECT_TRUE(Replay(*lesson, {{rg, kRight}, {rg, kDown}}, true, why)) << why;
}

}  // namespace
