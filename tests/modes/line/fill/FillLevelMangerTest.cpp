// The fill level list through the catalogue: its parse on the worker, its progress record and
// the start of a level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/line/fill/FillLevelManger.h"
#include "modes/line/fill/Messages.h"
#include "modes/line/fill/RegisterFillMode.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using fill::FillLevelModel;
using levelstest::CatalogueEnv;
using Ints = std::vector<int>;

std::string FixtureRoot() {
    // GAME_SOURCE_DIR is a string literal, so it is made a std::string before anything can be
    // added to it with +.
    return std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/fill";
}

// Loading is left to each test and not done in a constructor, so that a test can first store a
// progress record for the load to find.
class FillLevelList : public ::testing::Test {
protected:
    FillLevelManger* Manager(int style) {
        // The cast gives null when the style has no list or one of another mode, which is why a
        // test checks the first pointer it gets.
        return dynamic_cast<FillLevelManger*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    void Load() {
        RegisterFillMode();
        // An ASSERT in a helper leaves just the helper. The calling test runs on after a failed
        // load, so its own later checks may fail as well.
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // The fixture's three faults: a style without its file, a missing hole, a bad line.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"LevelData/Fill/no_such_file\" cannot be read"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "missing_hole数据错误！第1行"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "broken: level 3 is not a fill level"));
    }
    CatalogueEnv c{FixtureRoot()};
};

TEST_F(FillLevelList, ParsesEachStyleOnTheWorkerAndCountsItsLevels) {
    Load();
    auto* two = Manager(101);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetTotalLevelNum(), 2);
    ASSERT_EQ(two->Levels().Count(), 2);
    const FillLevelModel* second = two->GetLevel(2);
    ASSERT_NE(second, nullptr);
    // Levels are numbered from 1, so the second line of the file is level 2 and GetLevel(3) is
    // already past the end and gives null.
    EXPECT_EQ(second->level, 2);
    EXPECT_EQ(second->point, 12);
    EXPECT_EQ(second->blank, Ints({0, 24}));
    EXPECT_FALSE(second->answer);
    EXPECT_EQ(two->GetLevel(3), nullptr);
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::FillGame)->size(), 4u);
    // Style 104 is the one whose file cannot be read. It stays in the catalogue as a list of zero
    // levels instead of being dropped, so it is among the four counted above.
    EXPECT_EQ(Manager(104)->GetTotalLevelNum(), 0);
}

TEST_F(FillLevelList, AMissingHoleIsLoggedOnceAndABadLineEndsItsFile) {
    Load();
    auto* missing = Manager(102);
    ASSERT_EQ(missing->GetTotalLevelNum(), 2);
    // The faulty level is kept with the hole that could be read, and the next line is parsed as
    // usual. A wrong hole count is milder than a bad field, which ends the reading.
    EXPECT_EQ(missing->GetLevel(1)->blank, Ints{0});
    EXPECT_EQ(missing->GetLevel(2)->answer->size(), 16u);
    EXPECT_EQ(c.env.log.Count(LogLevel::Error, "数据错误"), 1u);
    // The line names the level file alone, without its folder.
    const auto lines = c.env.log.Lines();
    // The whole text is compared here, since Contains would also accept a line with a folder in
    // front of the name.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& line) { return line.text == "missing_hole数据错误！第1行"; }));
    // The levels before the bad line stay; those after it are not read.
    auto* broken = Manager(103);
    EXPECT_EQ(broken->GetTotalLevelNum(), 2);
    EXPECT_EQ(broken->Levels().Count(), 2);
    // The count alone cannot tell a short file from one cut off at a bad line; this flag can.
    EXPECT_FALSE(broken->Levels().complete);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                   "(\"x\" in the first field is not a whole number); the "
                                   "file is read up to level 2"));
}

// A level outside the file is logged and opens nothing, as in every mode.
TEST_F(FillLevelList, StartsALevelOnTheFillPageAndNothingOutsideTheFile) {
    Load();
    std::vector<FillLevelModel> sent;
    std::vector<int> bests;
    Messenger<FillLevelModel, int>::AddListener<MessageDefines::OnStartNewLevel_Fill>(
        Messenger<FillLevelModel, int>::Callback::Bind([&](FillLevelModel level, int best) {
            sent.push_back(level);
            bests.push_back(best);
        }));
    auto* two = Manager(101);
    // One below the first level, one past the last of two, and a negative number.
    for (int index : {0, 3, -1}) {
        two->StartPlayLevel(index);
        // The number asked for is recorded as the current level even though nothing starts, so the
        // current level is no proof that such a level exists.
        EXPECT_EQ(two->GetCurrentLevel(), index);
        EXPECT_TRUE(sent.empty()) << index;
        EXPECT_TRUE(c.env.log.Contains(
            LogLevel::Error, "Fill style 101 has no level " + std::to_string(index) + "; nothing is started"))
            << index;
    }
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::FillBlock_Play_Page));
    two->StartPlayLevel(2);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::FillBlock_Play_Page));
    ASSERT_EQ(sent.size(), 1u);
    // The message carries the whole model as the list holds it, not just its number; the best
    // result is 0 as nothing is stored.
    EXPECT_EQ(sent[0], *two->GetLevel(2));
    EXPECT_EQ(bests, Ints{0});
}

TEST_F(FillLevelList, EverySolveStoresTheRecordWithTheLevelOnceAndNothingBelowOne) {
    Load();
    auto* two = Manager(101);
    // The level is not checked against the file, which has two levels, and the score of 17 is not
    // kept: the value stored for a solved level is 0.
    two->SaveFinishedData(3, 17);
    EXPECT_EQ(PlayerPrefs::GetString("Fill_Test_1", ""), R"({"m_keys":[3],"m_values":[0]})");
    // A repeat changes nothing in the record but stores it again.
    PlayerPrefs::SetString("Fill_Test_1", "overwritten");
    two->SaveFinishedData(3, 5);
    // Storing again is visible because the text put in between is gone. The key is not added
    // twice.
    EXPECT_EQ(PlayerPrefs::GetString("Fill_Test_1", ""), R"({"m_keys":[3],"m_values":[0]})");
    EXPECT_EQ(two->GetFinishedDict().Count(), 1);
    two->SaveFinishedData(1, 0);
    // Keys stay in the order in which the levels were solved, 3 before 1, and are not sorted. Each
    // value sits at the same index as its key.
    EXPECT_EQ(PlayerPrefs::GetString("Fill_Test_1", ""), R"({"m_keys":[3,1],"m_values":[0,0]})");
    PlayerPrefs::SetString("Fill_Test_1", "kept");
    // Level numbers start at 1, so 0 and -2 are turned away before anything is written, and the
    // text put there stays.
    two->SaveFinishedData(0, 0);
    two->SaveFinishedData(-2, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Fill_Test_1", ""), "kept");
}

TEST_F(FillLevelList, ReadsItsRecordBack) {
    // This has to come before Load, as the list reads its record while it is being set up.
    PlayerPrefs::SetString("Fill_Test_1", R"({"m_keys":[2,1],"m_values":[0,0]})");
    Load();
    EXPECT_TRUE(Manager(101)->GetFinishedDict().ContainsKey(2));
    EXPECT_TRUE(Manager(101)->GetFinishedDict().ContainsKey(1));
    // Each style has a record under a key of its own, so what is stored for style 101 does not
    // show up in 102.
    EXPECT_EQ(Manager(102)->GetFinishedDict().Count(), 0);
}

// The shipped catalogue: every fill style, thirty levels each, every one with an answer.
TEST(ShippedFillCatalogue, LoadsTwentyStylesOfThirtyLevels) {
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterFillMode();
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::FillGame);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 20u);
    int style = 101;
    for (auto* m : *styles) {
        // Checks the order as well as the numbers: the styles must come as 101, 102 and so on up
        // to 120 without a gap.
        EXPECT_EQ(static_cast<int>(m->style), style++);
        auto* fill = dynamic_cast<FillLevelManger*>(m);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetTotalLevelNum(), 30) << fill->levelFile;
        for (int n = 1; n <= fill->GetTotalLevelNum(); ++n) {
            const FillLevelModel* level = fill->GetLevel(n);
            ASSERT_NE(level, nullptr) << fill->levelFile << " " << n;
            EXPECT_TRUE(level->answer) << fill->levelFile << " " << n;
        }
    }
    // The tests on the fixture expect its faults; the shipped files must load without a single
    // logged error.
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
