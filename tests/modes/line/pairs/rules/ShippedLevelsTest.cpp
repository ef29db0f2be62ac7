// Every shipped pairs level reads through the mode's parser and is won by replaying its stored
// solution through the board rules; the catalogue lists every pairs style once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/modes/line/support/ShippedAssets.h"

#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace {

using linetest::ReadShippedAsset;
using namespace pairs;

struct Style {
    int style;
    std::string levelPackage;
    std::string saveName;
};

// Reads the styles in the order of the catalogue file. A missing field or one of the wrong type
// throws, which fails the test.
std::vector<Style> CatalogueStyles() {
    const auto json = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Line_Load_Info.json"));
    std::vector<Style> styles;
    for (const auto& e : json.at("LoadingText_List"))
        styles.push_back({e.at("style").get<int>(), e.at("levelPackage").get<std::string>(),
                          e.at("saveName").get<std::string>()});
    return styles;
}

TEST(ShippedPairsLevels, TheCatalogueListsEachPairsStyleOnce) {
    const auto styles = CatalogueStyles();
    ASSERT_EQ(styles.size(), 10u);
    std::set<std::string> keys, files;
    for (size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(styles[i].style, static_cast<int>(i) + 1);  // Line_Style_1 to Line_Style_10
        // insert reports false for a name already present. Two styles with one save name would
        // share their stored bests.
        EXPECT_TRUE(keys.insert(styles[i].saveName).second) << styles[i].saveName;
        EXPECT_TRUE(files.insert(styles[i].levelPackage).second) << styles[i].levelPackage;
    }
}

TEST(ShippedPairsLevels, AreReadWhole_RiseInSize_AndAreWonByTheirSolutions) {
    // Kept across all styles, so a level repeated in another style's file is found too.
    std::set<std::set<std::vector<int>>> seen;
    // Each starts at the far end of its range, so the first level replaces both.
    int smallest = kSquareMaxSide, largest = 0;
    for (const auto& style : CatalogueStyles()) {
        const std::string path = "LevelData/Line/" + style.levelPackage + ".txt";
        const auto file = ParseSquareLevelFile(ReadShippedAsset(path), path);
        ASSERT_TRUE(file.errors.empty()) << file.errors.front();
        ASSERT_TRUE(file.complete);
        EXPECT_GE(file.Count(), 30) << path;
        // Starts again for each style: sizes may not fall within a style, but the next one may
        // begin small.
        int side = 0;
        for (int n = 1; n <= file.Count(); ++n) {
            ASSERT_NE(file.Find(n), nullptr) << path << " level " << n;
            const SquareLevelModel& level = *file.Find(n);
            EXPECT_EQ(level.level, n);
            SCOPED_TRACE(path + " level " + std::to_string(level.level));
            EXPECT_GE(level.side, side) << "sizes rise through a style";
            side = level.side;
            smallest = std::min(smallest, side);
            largest = std::max(largest, side);

            SquareBoard board;
            board.Start(level, 0, false);
            for (const auto& entry : level.data) {
                // Asked before each line, so the level must stay unsolved until its last pair is
                // drawn.
                ASSERT_FALSE(board.Solved()) << "won before every line was drawn";
                // Each step must be accepted by the board. The lift's result is not asserted; the
                // stored line is compared with the solution instead, which also shows that no cell
                // was dropped or cut.
                ASSERT_TRUE(board.Apply({InputState::OnBlockButtonDown, entry.front()}));
                for (size_t i = 1; i < entry.size(); ++i)
                    ASSERT_TRUE(board.Apply({InputState::OnBlockButtonEnter, entry[i]})) << entry[i];
                board.Apply({InputState::OnInputUP, -1});
                ASSERT_EQ(board.State().paths.at(entry.front()), entry);
            }
            EXPECT_TRUE(board.Solved());
            // One stroke per pair makes the reported value equal to the number of pairs.
            EXPECT_EQ(board.GameFinished(), level.linePair);

            std::set<std::vector<int>> lines;
            for (auto line : level.data) {
                // Brings each line into one direction, smaller end first, so 12,11,10 counts as
                // 10,11,12. The set then ignores the order of the pairs, and two levels that
                // differ only in these ways count as the same.
                if (line.back() < line.front()) std::reverse(line.begin(), line.end());
                lines.insert(line);
            }
            EXPECT_TRUE(seen.insert(lines).second) << "the same level twice";
        }
    }
    // The shipped levels must reach both ends, from side 5 up to the largest side allowed.
    EXPECT_EQ(smallest, 5);
    EXPECT_EQ(largest, kSquareMaxSide);
}

}  // namespace
