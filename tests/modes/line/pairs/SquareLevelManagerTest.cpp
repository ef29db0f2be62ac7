// The pairs level list through the catalogue: its parse on the worker, the fewest moves kept per
// level, and the start of a level with its best.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "modes/line/pairs/Messages.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "modes/line/pairs/SquareLevelManager.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;
using pairs::SquareLevelModel;

// Each test calls Load itself and not from a constructor, so that it can first store the bests
// that the lists are to find.
class PairsLevelList : public ::testing::Test {
protected:
    // Gives null when the style has no list or its list is of another type.
    SquareLevelManager* Manager(int style) {
        return dynamic_cast<SquareLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    // The mode is registered before the catalogue is loaded. A failed ASSERT only leaves this
    // function; the calling test runs on. The expected errors are checked here, so each test also
    // confirms that the faulty styles were met.
    void Load() {
        RegisterPairsMode();
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // The fixture's two faults: a level sharing a terminal, a style without its file.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                       "LevelData/Line/broken: level 3: entry 2: cell 2 is used twice; the "
                                       "file is read up to level 2"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"LevelData/Line/no_such_file\" cannot be read"));
    }
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/pairs"};
};

TEST_F(PairsLevelList, ParsesEachStyleOnTheWorkerAndCountsItsLevels) {
    Load();
    auto* two = Manager(1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetTotalLevelNum(), 2);  // the empty line between them is not a level
    ASSERT_NE(two->GetLevel(1), nullptr);
    ASSERT_NE(two->GetLevel(2), nullptr);
    EXPECT_EQ(*two->GetLevel(1), (SquareLevelModel{1, 1, 6, 6, 6, {{0, 1, 2, 8, 14}}}));
    EXPECT_EQ(two->GetLevel(2)->width, 5);
    EXPECT_EQ(two->GetLevel(2)->height, 7);
    // Levels are numbered from 1, so with two levels, 3 is the first number past the end, and it
    // gives null instead of failing.
    EXPECT_EQ(two->GetLevel(3), nullptr);
    // A refused line ends its file: the levels before it stay, the one after is not read.
    EXPECT_EQ(Manager(2)->GetTotalLevelNum(), 2);
    // A style whose file cannot be read keeps its place in the catalogue with no levels, which is
    // why three styles are still counted below.
    EXPECT_EQ(Manager(3)->GetTotalLevelNum(), 0);
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::LineGame)->size(), 3u);
}

TEST_F(PairsLevelList, StartsALevelOnThePairsPageWithItsBest) {
    // Must come before Load, which reads the stored bests into the list.
    PlayerPrefs::SetString("Line_Test_1", R"({"m_keys":[2],"m_values":[9]})");
    Load();
    std::vector<std::string> sent;
    Messenger<bool>::AddListener<MessageDefines::SwitchRestoreSquareBlocksButton>(
        Messenger<bool>::Callback::Bind([&](bool on) { sent.push_back(on ? "undo on" : "undo off"); }));
    Messenger<SquareLevelModel, int>::AddListener<MessageDefines::OnStartNewLevel>(
        Messenger<SquareLevelModel, int>::Callback::Bind([&](SquareLevelModel level, int best) {
            sent.push_back("level " + std::to_string(level.level) + " best " + std::to_string(best));
        }));
    auto* two = Manager(1);
    two->StartPlayLevel(1);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::SquareBlock_Play_Page));
    two->StartPlayLevel(2);
    // The undo button is switched off before each level is sent. Level 1 has no stored best and
    // gets 0, while level 2 gets the stored 9.
    EXPECT_EQ(sent, (std::vector<std::string>{"undo off", "level 1 best 0", "undo off", "level 2 best 9"}));
    EXPECT_EQ(two->GetCurrentLevel(), 2);

    // A level the list does not hold starts nothing.
    sent.clear();
    two->StartPlayLevel(3);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Pairs style 1 has no level 3; nothing is started"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(PairsLevelList, KeepsTheFewestMovesAndStoresEachAcceptedSolve) {
    Load();
    auto* two = Manager(1);
    struct Save {
        int level, best;
        const char* stored;
    };
    // The rows build on each other: 14 is stored first, 17 is worse and leaves 14, 11 replaces it,
    // and level 1 is then added behind level 3, so keys keep the order in which they were added.
    // Level 3 is accepted although the list holds only two levels.
    for (const Save& s :
         {Save{3, 14, R"({"m_keys":[3],"m_values":[14]})"}, Save{3, 17, R"({"m_keys":[3],"m_values":[14]})"},
          Save{3, 11, R"({"m_keys":[3],"m_values":[11]})"},
          Save{1, 4, R"({"m_keys":[3,1],"m_values":[11,4]})"}}) {
        // Spoiling the stored text first proves that each call writes again, even the one with 17
        // that improves nothing, and that it writes from the list's own memory.
        PlayerPrefs::SetString("Line_Test_1", "overwritten");
        two->SaveFinishedData(s.level, s.best);
        EXPECT_EQ(PlayerPrefs::GetString("Line_Test_1", ""), s.stored) << s.level << " " << s.best;
    }
    // A best or a level below 1 changes and stores nothing.
    PlayerPrefs::SetString("Line_Test_1", "kept");
    two->SaveFinishedData(3, 0);
    two->SaveFinishedData(0, 5);
    two->SaveFinishedData(-1, 5);
    EXPECT_EQ(PlayerPrefs::GetString("Line_Test_1", ""), "kept");
    // The best held in memory is untouched too, not only the stored text.
    EXPECT_EQ(two->GetFinishedDict().TryGetValue(3), 11);
}

// A stored 0 means that there is no best yet. Compared as a plain number it would beat every real
// count, and 12 could never replace it.
TEST_F(PairsLevelList, AStoredZeroIsReplacedByTheFirstRealBest) {
    PlayerPrefs::SetString("Line_Test_1", R"({"m_keys":[2],"m_values":[0]})");
    Load();
    Manager(1)->SaveFinishedData(2, 12);
    EXPECT_EQ(Manager(1)->GetFinishedDict().TryGetValue(2), 12);
}

// The shipped catalogue: every pairs style, thirty levels each.
TEST(ShippedPairsCatalogue, LoadsTenStylesOfThirtyLevels) {
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterPairsMode();
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::LineGame);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 10u);
    // Checks that the styles come in the order of their numbers, from 1 upwards without a gap.
    int style = 1;
    for (auto* m : *styles) {
        EXPECT_EQ(static_cast<int>(m->style), style++);
        ASSERT_NE(dynamic_cast<SquareLevelManager*>(m), nullptr);
        EXPECT_EQ(m->GetTotalLevelNum(), 30) << m->levelFile;
    }
    // Unlike the fixture, the shipped files must load without a single logged error.
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
