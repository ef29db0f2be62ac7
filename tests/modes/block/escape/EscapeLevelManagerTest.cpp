// The escape level list through the catalogue: its parse on the worker, the refused lines, its
// progress record and the start of a level on the escape page.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/block/escape/EscapeLevelManager.h"
#include "modes/block/escape/Messages.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using escape::EscapeLevelModel;
using levelstest::CatalogueEnv;

std::string FixtureRoot() {
    return std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/block/escape";
}

class EscapeLevelList : public ::testing::Test {
protected:
    EscapeLevelManager* Manager(int style) {
        return dynamic_cast<EscapeLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    void Load() {
        RegisterEscapeMode();
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // The fixture's two faults: a level whose door is inside the board, a style without its file.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                       "LevelData/Escape/refused: level 2 is refused: the door cell 12 lies "
                                       "on no edge of the board"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"LevelData/Escape/no_such_file\" cannot be read"));
    }
    CatalogueEnv c{FixtureRoot()};
};

TEST_F(EscapeLevelList, ParsesEachStyleOnTheWorkerWhateverItsLineEnds) {
    Load();
    auto* three = Manager(801);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetTotalLevelNum(), 3);  // CR LF ends and an empty line
    const EscapeLevelModel* second = three->GetLevel(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_nLevelID, 2);
    EXPECT_EQ(second->m_nMapOut, 17);
    EXPECT_EQ(second->m_listEscapeCellData.size(), 2u);
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::EscapeGame)->size(), 3u);
    EXPECT_EQ(Manager(803)->GetTotalLevelNum(), 0);
}

// A refused level keeps its number: the levels after it and the player's progress keep theirs.
TEST_F(EscapeLevelList, ARefusedLevelKeepsItsNumberAndStartsNothing) {
    Load();
    auto* refused = Manager(802);
    EXPECT_EQ(refused->GetTotalLevelNum(), 3);
    EXPECT_NE(refused->GetLevel(1), nullptr);
    EXPECT_EQ(refused->GetLevel(2), nullptr);
    ASSERT_NE(refused->GetLevel(3), nullptr);
    EXPECT_EQ(refused->GetLevel(3)->m_nLevelID, 3);
    int sent = 0;
    Messenger<EscapeLevelModel>::AddListener<MessageDefines::StartEscapeGame>(
        Messenger<EscapeLevelModel>::Callback::Bind([&](EscapeLevelModel) { ++sent; }));
    refused->StartPlayLevel(2);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Escape style 802 has no level 2; nothing is started"));
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::Escape_page));
}

// The page opens before the level is sent, so the board on it hears the level.
TEST_F(EscapeLevelList, StartsALevelOnTheEscapePageOpenedFirst) {
    Load();
    std::vector<EscapeLevelModel> sent;
    std::vector<bool> pageOpen;
    Messenger<EscapeLevelModel>::AddListener<MessageDefines::StartEscapeGame>(
        Messenger<EscapeLevelModel>::Callback::Bind([&](EscapeLevelModel level) {
            sent.push_back(level);
            pageOpen.push_back(c.env.manager->GetWindowIsOpen(UIWindowType::Escape_page));
        }));
    auto* three = Manager(801);
    three->StartPlayLevel(3);
    EXPECT_EQ(three->GetCurrentLevel(), 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], *three->GetLevel(3));
    EXPECT_EQ(pageOpen, std::vector<bool>{true});
}

TEST_F(EscapeLevelList, AFirstSolveIsStoredOnceAndNothingBelowOneIsWritten) {
    Load();
    auto* three = Manager(801);
    three->SaveFinishedData(2, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Escape_Test_1", ""), R"({"m_keys":[2],"m_values":[0]})");
    // A level already recorded and level 0 change nothing and write nothing.
    PlayerPrefs::SetString("Escape_Test_1", "kept");
    three->SaveFinishedData(2, 0);
    three->SaveFinishedData(0, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Escape_Test_1", ""), "kept");
    EXPECT_EQ(three->GetFinishedDict().Count(), 1);
}

TEST_F(EscapeLevelList, AnUnreadableRecordStartsEmpty) {
    PlayerPrefs::SetString("Escape_Test_1", R"({"m_keys":[3],"m_values":[0]})");
    PlayerPrefs::SetString("Escape_Test_2", "not a record");
    Load();
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "the progress record \"Escape_Test_2\" is not a record"));
    EXPECT_TRUE(Manager(801)->GetFinishedDict().ContainsKey(3));
    EXPECT_EQ(Manager(802)->GetFinishedDict().Count(), 0);
}

// The shipped catalogue: the eleven escape styles, thirty levels each, all read.
TEST(ShippedEscapeCatalogue, LoadsElevenStylesOfThirtyLevels) {
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterEscapeMode();
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::EscapeGame);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 11u);
    for (auto* m : *styles) {
        auto* list = dynamic_cast<EscapeLevelManager*>(m);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetTotalLevelNum(), 30) << list->levelFile;
        for (int n = 1; n <= list->GetTotalLevelNum(); ++n) EXPECT_NE(list->GetLevel(n), nullptr) << n;
    }
    EXPECT_EQ(styles->back()->style, LevelStyle::Escape_Level_12);
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
