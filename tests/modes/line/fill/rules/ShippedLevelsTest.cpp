// Every shipped fill level reads through the parser and its stored answer, replayed through the
// board's rules, solves it: a broken generator or a hand edit cannot ship an unsolvable level.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "tests/modes/line/support/ShippedAssets.h"

#include "modes/line/fill/rules/FillBoard.h"
#include "modes/line/fill/rules/FillLevelText.h"

namespace {

using linetest::ReadShippedAsset;

// Shipped data is followed from the catalogue JSON to the package text files, and from there onto
// a FillBoard. The first test checks the catalogue rows themselves; the second uses each row's
// levelPackage as a file name, parses that file and replays every stored answer as a player's
// moves.
TEST(ShippedFillLevels, TheCatalogueListsEveryFillStyleOnce) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Fill_Load_Info.json"));
    std::vector<int> styles;
    std::set<std::string> packages, saves;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        // insert gives false in second when the name is already in the set, so a duplicate fails
        // at its own row.
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_TRUE(saves.insert(e.at("saveName").get<std::string>()).second) << e;
        EXPECT_FALSE(e.at("styleName").get<std::string>().empty()) << e;
    }
    std::vector<int> expected;
    // The vectors are compared in order, so the rows must run from 101 to 120; a new style needs
    // this bound raised.
    for (int style = 101; style <= 120; ++style) expected.push_back(style);
    EXPECT_EQ(styles, expected);
}

TEST(ShippedFillLevels, EachStyleHasThirtyLevelsThatItsAnswerSolves) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Fill_Load_Info.json"));
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        auto file = fill::ParseLevelFile(ReadShippedAsset("LevelData/Fill/" + package + ".txt"), package);
        EXPECT_TRUE(file.complete) << package;
        // Checked besides complete, because a missing hole logs an error but leaves complete true.
        EXPECT_TRUE(file.errors.empty()) << package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        EXPECT_GE(file.levels.size(), 30u) << package;
        for (size_t n = 0; n < file.levels.size(); ++n) {
            const std::string where = package + " level " + std::to_string(n + 1);
            ASSERT_TRUE(file.levels[n]) << where;
            const fill::FillLevelModel& level = *file.levels[n];
            // The parser accepts a level without an answer; shipped levels must have one.
            ASSERT_TRUE(level.answer) << where;
            const auto& answer = *level.answer;
            fill::FillBoard board;
            ASSERT_TRUE(board.Start(level)) << where;
            ASSERT_FALSE(answer.empty()) << where;
            EXPECT_EQ(answer[0], level.point) << where;
            EXPECT_EQ(board.TouchDown(level.point), fill::FillBoard::Down::Started) << where;
            // Touching down has already placed answer[0], so the walk starts at 1. It stops once
            // the board is solved, which leaves surplus cells unplayed.
            for (size_t i = 1; i < answer.size() && !board.Solved(); ++i) {
                EXPECT_TRUE(board.Enter(answer[i])) << where << ", step " << i;
                // The path must now end on the entered cell, besides Enter returning true.
                EXPECT_EQ(board.paths().back(), answer[i]) << where << ", step " << i;
            }
            EXPECT_TRUE(board.Solved()) << where;
            // Catches surplus cells: an answer that runs on after the win is longer than the
            // board's path.
            EXPECT_EQ(board.paths(), answer) << where;
        }
    }
}

}  // namespace
