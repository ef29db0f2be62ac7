// Every shipped one-stroke level reads through the parser and its stroke, replayed through the
// board's rules, solves it: a broken generator or a hand edit cannot ship an unsolvable level.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "tests/modes/line/support/ShippedAssets.h"

#include "modes/line/onestroke/rules/OneLineBoard.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace {

using linetest::ReadShippedAsset;

nlohmann::json Catalogue() {
    return nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/OneLine_Load_Info.json"));
}

TEST(ShippedOneLineLevels, TheCatalogueListsEveryOneStrokeStyleOnce) {
    std::vector<int> styles;
    std::set<std::string> packages, saves;
    // Kept in a local because at() returns a reference into it. Looping straight over
    // Catalogue().at(...) could leave that reference pointing into a destroyed temporary.
    const auto catalogue = Catalogue();
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        // insert().second is false when the value was already in the set, so a repeated package or
        // save name fails here.
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_TRUE(saves.insert(e.at("saveName").get<std::string>()).second) << e;
        EXPECT_FALSE(e.at("styleName").get<std::string>().empty()) << e;
    }
    std::vector<int> expected;
    for (int style = 301; style <= 310; ++style) expected.push_back(style);
    // Compared as lists, so the styles must also stand in ascending order, 301 to 310.
    EXPECT_EQ(styles, expected);
}

// Taps along the stored stroke; the first level of the first style under its tutorial, whose
// steps must follow the solution order.
TEST(ShippedOneLineLevels, EachStyleHasThirtyRisingLevelsThatTheirStrokeSolves) {
    bool first = true;
    const auto catalogue = Catalogue();
    // Without this, an empty list would pass with no level checked.
    ASSERT_EQ(catalogue.at("LoadingText_List").size(), 10u);
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        auto file =
            onestroke::ParseLevelFile(ReadShippedAsset("LevelData/OneLine/" + package + ".txt"), package);
        EXPECT_TRUE(file.complete) << testing::PrintToString(file.errors);
        EXPECT_GE(file.Count(), 30) << package;
        // Starts again for each package. Equal neighbours pass, so sizes may repeat but not fall.
        int previous = 0;
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string where = package + " level " + std::to_string(n);
            const onestroke::OneLineLevelModel* level = file.Find(n);
            ASSERT_NE(level, nullptr) << where;
            EXPECT_GE(level->LineCount, previous) << where << ": sizes rise";
            previous = level->LineCount;
            onestroke::OneLineBoard board;
            board.Start(*level, first && n == 1);
            // A board given an unplayable record reports itself finished at once, so this must be
            // checked before the first tap.
            ASSERT_FALSE(board.IsFinished()) << where;
            // This tap only begins the stroke. Tap i after it must therefore leave exactly i lines
            // drawn; an ignored tap, or a tutorial reset, shows up as a lower count.
            board.OnPostSquareInput(InputState::OnBlockButtonDown, level->bestPath[0]);
            for (size_t i = 1; i < level->bestPath.size(); ++i) {
                ASSERT_FALSE(board.IsFinished()) << where << ", step " << i;
                board.OnPostSquareInput(InputState::OnBlockButtonDown, level->bestPath[i]);
                EXPECT_EQ(static_cast<size_t>(board.PathLine().size()), i) << where << ", step " << i;
            }
            // Solved, not IsFinished, which is also true of an unplayable record.
            EXPECT_TRUE(board.Solved()) << where;
        }
        first = false;
    }
}

}  // namespace
