// Every shipped hit-line level reads through the parser and is won by the search over swipes,
// its win replayed through the board's rules: a broken generator or a hand edit cannot ship a
// level that cannot be won.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "tests/modes/line/support/ShippedAssets.h"

#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/hitline/rules/HitLineSolver.h"

namespace {

using linetest::ReadShippedAsset;

// The styles are gathered in file order and compared as a whole list, so a missing, extra,
// repeated or misplaced style fails, while package and save names need only be unique.
TEST(ShippedHitLineLevels, TheCatalogueListsEveryHitLineStyleOnce) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Rolling_Load_Info.json"));
    std::vector<int> styles;
    std::set<std::string> packages, saves;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        // The second half of what insert returns is false when the set already holds the value, so
        // a package named by two entries fails at the later one and prints that entry.
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_TRUE(saves.insert(e.at("saveName").get<std::string>()).second) << e;
    }
    std::vector<int> expected;
    for (int style = 201; style <= 210; ++style) expected.push_back(style);
    EXPECT_EQ(styles, expected);
}

TEST(ShippedHitLineLevels, EachStyleHasThirtyLevelsOfRisingSizeThatTheSearchWins) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Rolling_Load_Info.json"));
    // Carried from one style to the next, unlike lastArea, which starts again at 0 for each style.
    // A style may therefore open with a smaller level than the one before it ended on.
    int lastFirstArea = 0;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        auto file =
            hitline::ParseLevelFile(ReadShippedAsset("LevelData/HitLine/" + package + ".txt"), package);
        EXPECT_TRUE(file.complete) << package;
        EXPECT_TRUE(file.errors.empty()) << package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        // Thirty is a minimum: the loop below runs to Count(), so further levels must pass the
        // same checks.
        ASSERT_GE(file.Count(), 30) << package;
        ASSERT_NE(file.Find(1), nullptr) << package;
        const int firstArea = file.Find(1)->width * file.Find(1)->height;
        EXPECT_GE(firstArea, lastFirstArea) << package << " starts smaller than the style before";
        lastFirstArea = firstArea;
        int lastArea = 0;
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string where = package + " level " + std::to_string(n);
            ASSERT_NE(file.Find(n), nullptr) << where;
            const HitLineLevelModel& level = *file.Find(n);
            // The frame the slides and the skip count on.
            for (int i = 0; i < level.width * level.height; ++i) {
                // Cells are stored row by row. With a width of 5 and a height of 4, cell 7 is row
                // 1, column 2, inside the frame; cell 9 is row 1, column 4, on it.
                const int r = i / level.width, c = i % level.width;
                if (r == 0 || c == 0 || r == level.height - 1 || c == level.width - 1) {
                    EXPECT_EQ(level.blocks[static_cast<size_t>(i)], 0) << where << " cell " << i;
                }
            }
            const auto solved = hitline::Solve(level);
            // A search that ends as TooLarge fails here just as an Unsolvable one does, so each
            // level must also fit the solver's default budget.
            ASSERT_EQ(solved.outcome, hitline::SolveResult::Outcome::Solved) << where;
            hitline::HitLineBoard board(level);
            bool won = false;
            for (auto d : solved.swipes) {
                ASSERT_TRUE(board.Apply(d)) << where;
                // Overwritten by each slide, so only the state after the last swipe decides; a
                // solution with no swipes leaves it false.
                won = board.EndSlide();
            }
            EXPECT_TRUE(won) << where;
            EXPECT_GE(level.width * level.height, lastArea) << where << " is smaller than the level before";
            lastArea = level.width * level.height;
        }
    }
}

}  // namespace
