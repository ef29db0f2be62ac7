// Every shipped roll-ball level reads through the mode's parsers and the solver proves it solvable
// through the board's rules; the levels are distinct and rise in board size and fewest slides, and
// the hint of each shows a track the level's tiles can make. A broken generator or a hand edit
// cannot ship an unsolvable level.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/RollBallSolver.h"
#include "modes/block/rollball/rules/TrackWalk.h"
#include "tests/modes/line/support/ShippedAssets.h"

namespace {

using namespace rollball;
using linetest::ReadShippedAsset;

struct Shipped {
    int style = 0;
    int number = 0;
    std::string name;
    RollBallLevelModel level;
};

std::vector<Shipped> ReadAll() {
    std::vector<Shipped> all;
    const auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Rollball_Load_Info.json"));
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        const auto file =
            ParseLevelPackage(ReadShippedAsset("LevelData/RollBall/" + package + ".txt"), package);
        EXPECT_TRUE(file.errors.empty()) << package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        EXPECT_GE(file.Count(), 30) << package;
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string* name = file.Find(n);
            if (!name) {
                ADD_FAILURE() << package << " level " << n << " is refused";
                continue;
            }
            std::string error;
            auto level = ReadLevel(ReadShippedAsset("LevelData/RollBall/" + *name + ".json"), error);
            if (!level) {
                ADD_FAILURE() << *name << ": " << error;
                continue;
            }
            all.push_back({e.at("style").get<int>(), n, *name, *level});
        }
    }
    return all;
}

// Whether the level's tiles can lay the track its hint shows: fixed pieces already in place, and
// enough loose pieces of each code for the rest.
bool HintTrackCanBeLaid(const RollBallLevelModel& level) {
    std::map<int, int> loose;
    for (const int code : level.data)
        if (IsMovable(code)) ++loose[code];
    const std::vector<int> codes = HintCodes(level);
    for (size_t k = 1; k + 1 < codes.size(); ++k) {
        const int here = level.data[static_cast<size_t>(level.succPath[k])];
        if (codes[k] == 0) return false;
        if (here >= 16 && here <= 21) {
            if (here != codes[k] + 7) return false;
        } else if (--loose[codes[k]] < 0) {
            return false;
        }
    }
    return true;
}

TEST(ShippedRollBallLevels, TheCatalogueListsTheElevenStylesOnce) {
    const auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Rollball_Load_Info.json"));
    std::vector<int> styles;
    std::set<std::string> packages, saves;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_TRUE(saves.insert(e.at("saveName").get<std::string>()).second) << e;
        EXPECT_FALSE(e.at("styleName").get<std::string>().empty()) << e;
    }
    EXPECT_EQ(styles, (std::vector<int>{901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 912}));
}

TEST(ShippedRollBallLevels, EveryLevelIsSolvedByTheBoardsRulesInRisingFewestSlides) {
    const std::vector<Shipped> all = ReadAll();
    ASSERT_GE(all.size(), 330u);
    std::set<std::string> boards;
    int lastFewest = 0, lastCells = 0;
    std::map<int, std::pair<int, int>> fewestByStyle;
    for (const Shipped& s : all) {
        const std::string where =
            s.name + " (style " + std::to_string(s.style) + " level " + std::to_string(s.number) + ")";
        EXPECT_TRUE(boards
                        .insert(std::to_string(s.level.widthNum) +
                                WriteLevel({s.level.data, {}, s.level.widthNum, s.level.heightNum}))
                        .second)
            << where << " repeats a board";
        EXPECT_TRUE(HintTrackCanBeLaid(s.level)) << where;

        const SolveResult r = Solve(s.level);
        ASSERT_EQ(r.outcome, SolveResult::Outcome::Solved) << where;
        const int fewest = static_cast<int>(r.slides.size());
        EXPECT_GE(fewest, 1) << where << " is solved before a slide";
        EXPECT_GE(fewest, lastFewest) << where << ": fewer slides than the level before";
        EXPECT_GE(s.level.CellCount(), lastCells) << where << ": a smaller board than the level before";
        lastFewest = fewest;
        lastCells = s.level.CellCount();
        auto& range = fewestByStyle.try_emplace(s.style, fewest, fewest).first->second;
        range.second = fewest;

        // The solver's slides, played through the board: the last one, and only it, wins.
        RollBallBoard board;
        ASSERT_TRUE(board.Start(s.level,
                                BoardGeometry::For(s.level.widthNum, s.level.heightNum, 900, 900, 200, 200),
                                s.style == 901 && s.number == 1))
            << where;
        for (size_t i = 0; i < r.slides.size(); ++i) {
            if (s.style == 901 && s.number == 1) {
                EXPECT_TRUE(board.TouchDown(r.slides[i].id, {0, 0}))
                    << where << ": the tutorial admits the tile";
            }
            ASSERT_TRUE(board.Apply(r.slides[i])) << where << ", slide " << i;
            EXPECT_EQ(board.SlideEnded(), i + 1 == r.slides.size()) << where << ", slide " << i;
        }
        EXPECT_TRUE(board.isOver()) << where;
    }
    // The first style's first level is the tutorial's: one slide of tile 6.
    EXPECT_EQ(Solve(all.front().level).slides, (std::vector<Slide>{{kTutorialTile, MoveDirection::up}}));
    for (const auto& [style, range] : fewestByStyle)
        std::cout << "style " << style << ": fewest slides " << range.first << " to " << range.second << "\n";
}

}  // namespace
