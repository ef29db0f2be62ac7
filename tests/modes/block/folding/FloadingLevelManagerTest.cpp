// The folding level list through the catalogue: its parse on the worker, a refused line that
// keeps the numbers of the others, its progress record and the start of a level.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/block/folding/FloadingLevelManager.h"
#include "modes/block/folding/Messages.h"
#include "modes/block/folding/RegisterFoldingMode.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using folding::FlodingLevelModel;

// Each test gets its own catalogue environment over the folding fixtures. Load is called by the
// test body and not from a SetUp, so a test can write its stored progress beforehand.
class FoldingLevelList : public ::testing::Test {
protected:
    FloadingLevelManager* Manager(int style) {
        // The cast gives null when the style's manager is of another kind, which a test can check
        // before using it.
        return dynamic_cast<FloadingLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    void Load() {
        RegisterFoldingMode();
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // The fixture's faults: a style without its file, a line short of cells.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"LevelData/Flod/no_such_file\" cannot be read"));
        // The refused line has two cells where a grid of 1 x 3 needs three; the tests below rely
        // on it being level 2 of style 502.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                       "LevelData/Flod/broken: level 2 is not a folding level "
                                       "(2 cells for a grid of 1 x 3); it cannot be played"));
    }
    levelstest::CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/block/folding"};
};

TEST_F(FoldingLevelList, ParsesEachStyleOnTheWorkerAndARefusedLineKeepsTheOthersNumbers) {
    Load();
    auto* two = Manager(501);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetTotalLevelNum(), 2);
    ASSERT_NE(two->GetLevel(2), nullptr);
    EXPECT_EQ(two->GetLevel(2)->m_nLevelID, 2);
    EXPECT_EQ(two->GetLevel(2)->At(1, 1), (folding::FlodBlockModel{"RG", true}));
    auto* broken = Manager(502);
    // The refused line still counts: the total is 3, number 2 gives null and the line after it
    // stays level 3 instead of moving up.
    EXPECT_EQ(broken->GetTotalLevelNum(), 3);
    EXPECT_EQ(broken->GetLevel(2), nullptr);
    ASSERT_NE(broken->GetLevel(3), nullptr);
    EXPECT_EQ(broken->GetLevel(3)->m_nLevelID, 3);
    // A style whose file cannot be read still has its manager, with no levels in it.
    EXPECT_EQ(Manager(503)->GetTotalLevelNum(), 0);
}

TEST_F(FoldingLevelList, StartsALevelOnItsPageAndNothingOutsideTheFileOrRefused) {
    Load();
    std::vector<FlodingLevelModel> sent;
    // The listener is added before the first start, so a message sent by a refused start would be
    // caught in the list too.
    Messenger<FlodingLevelModel>::AddListener<MessageDefines::StartFlodingGame>(
        Messenger<FlodingLevelModel>::Callback::Bind(
            [&](FlodingLevelModel level) { sent.push_back(level); }));
    auto* broken = Manager(502);
    // One index below the first level, the refused line, and one past the last of three.
    for (int index : {0, 2, 4}) {
        broken->StartPlayLevel(index);
        // The current level takes the index even though nothing is started.
        EXPECT_EQ(broken->GetCurrentLevel(), index);
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Folding style 502 has no level " +
                                                            std::to_string(index) + "; nothing is started"))
            << index;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::FlodingLevel_page));
    broken->StartPlayLevel(3);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::FlodingLevel_page));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], *broken->GetLevel(3));
}

TEST_F(FoldingLevelList, AFirstSolveIsStoredWithItsValueAndARepeatChangesNothing) {
    // Level 2 is stored as finished before the load, so the manager has a record to read.
    PlayerPrefs::SetString("Flod_Test_1", R"({"m_keys":[2],"m_values":[0]})");
    Load();
    auto* two = Manager(501);
    EXPECT_TRUE(two->GetFinishedDict().ContainsKey(2));
    two->SaveFinishedData(1, 0);
    // Keys and values are parallel lists: level 1 is appended after 2 in both, in order of solving
    // and not of number.
    EXPECT_EQ(PlayerPrefs::GetString("Flod_Test_1", ""), R"({"m_keys":[2,1],"m_values":[0,0]})");
    // The stored text is replaced by a marker that any write would overwrite. It survives, so
    // neither the repeat of level 1 nor level 0, which is below the first number, stores anything.
    PlayerPrefs::SetString("Flod_Test_1", "kept");
    two->SaveFinishedData(1, 0);
    two->SaveFinishedData(0, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Flod_Test_1", ""), "kept");
}

}  // namespace
