// The level-manager base: the progress record it loads and stores, the first-solve save and the
// open mark.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;
using levelstest::FixtureLevelManager;

// Checks how the level managers of line styles keep progress in PlayerPrefs. A test puts a record
// under "Test_Line_1", loads the catalogue so that the manager reads it, then saves through the
// manager and compares the stored text. The preset must come before Load(), because the record is
// taken over during loading. Load() registers the fixture manager for line games, waits for the
// one loaded signal and hands back the manager of style 9901.
class LevelManagerBase : public ::testing::Test {
protected:
    FixtureLevelManager* Load() {
        LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
        EXPECT_EQ(c.LoadAndWait(), 1);
        return c.Manager(9901);
    }
    CatalogueEnv c;
};

TEST_F(LevelManagerBase, ANeverPlayedStyleHasAnEmptyRecordAndNoLevelsBeforeItsParse) {
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
    // The closed gate holds the worker inside the parse, so the manager can be looked at while it
    // exists but has no levels yet.
    levelstest::Gate().Close();
    c.StartLoading();
    for (int i = 0; i < 12; ++i) c.env.ui.Frame();  // every type's step, then the worker starts
    ASSERT_TRUE(levelstest::Gate().AwaitEntered(1));
    auto* m = c.Manager(9902);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTotalLevelNum(), 0);
    EXPECT_EQ(m->GetFinishedDict().Count(), 0);
    EXPECT_EQ(m->GetRandomCheckPoint(), 1);
    EXPECT_TRUE(m->GetOpenInfo());
    // Opened again so that the held load can finish before the test ends.
    levelstest::Gate().Open();
    ASSERT_TRUE(c.FramesUntil([&] { return c.loadedSignals > 0; }));
}

TEST_F(LevelManagerBase, FirstSolveOnlyStoresOnceAndKeepsTheOrder) {
    PlayerPrefs::SetString("Test_Line_1", R"({"m_keys":[2,1],"m_values":[0,0]})");
    auto* m = Load();
    ASSERT_NE(m, nullptr);
    // Level 5 is new, so it goes behind 2 and 1; the record is not sorted.
    m->SaveFinishedData(5, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Test_Line_1"), R"({"m_keys":[2,1,5],"m_values":[0,0,0]})");
    // A repeat solve leaves the stored text alone, even with another best.
    PlayerPrefs::SetString("Test_Line_1", "sentinel");
    // Any write would replace the sentinel. Level 5 is already solved, and 0 and -3 are below the
    // first level, so none of the three calls may store or add an entry.
    m->SaveFinishedData(5, 9);
    m->SaveFinishedData(0, 0);
    m->SaveFinishedData(-3, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Test_Line_1"), "sentinel");
    EXPECT_EQ(m->GetFinishedDict().Count(), 3);
}

TEST_F(LevelManagerBase, AStoredRecordThatIsNoRecordIsKeptAsideNotOverwrittenUnseen) {
    const std::string broken = R"({"m_keys":[1,2,3],"m_values":[0,0]})";
    PlayerPrefs::SetString("Test_Line_1", broken);
    auto* m = Load();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(
        c.env.log.Contains(LogLevel::Error,
                           "the progress record \"Test_Line_1\" is not a record (m_keys has 3 entries but "
                           "m_values 2); it is kept under \"Test_Line_1_corrupt\""));
    EXPECT_EQ(m->GetFinishedDict().Count(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Test_Line_1_corrupt"), broken);
    // The first save after a refused record writes a fresh one under the usual key, and the copy
    // set aside must survive it.
    m->SaveFinishedData(1, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Test_Line_1"), R"({"m_keys":[1],"m_values":[0]})");
    EXPECT_EQ(PlayerPrefs::GetString("Test_Line_1_corrupt"), broken);
}

// A record naming levels the style does not have (below 1, past its last) would count them as
// solved and lock the grid's first levels: they are dropped with one line, the rest kept.
TEST_F(LevelManagerBase, ProgressOnLevelsTheStyleDoesNotHaveIsDropped) {
    PlayerPrefs::SetString("Test_Line_1", R"({"m_keys":[-5,0,2147483647,99999,1],"m_values":[0,0,0,0,7]})");
    auto* m = Load();
    ASSERT_NE(m, nullptr);
    // Level 1 has to exist in the style, or its entry would be dropped with the other four.
    ASSERT_GE(m->GetTotalLevelNum(), 1);
    EXPECT_EQ(m->GetFinishedDict().Count(), 1);
    EXPECT_EQ(m->GetFinishedDict().TryGetValue(1), 7);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Warning,
                                   "the progress record \"Test_Line_1\" holds 4 levels the "
                                   "style does not have (-5, 0, 2147483647, 99999)"));
}

TEST_F(LevelManagerBase, SetOpenInfoWritesTheOpenMarkAsAnInteger) {
    auto* m = Load();
    ASSERT_NE(m, nullptr);
    m->SetOpenInfo(false);
    // The default of -1 tells a stored 0 from a mark that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("Test_Line_1_open", -1), 0);
    m->SetOpenInfo(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Test_Line_1_open", -1), 1);
}

TEST_F(LevelManagerBase, RepeatSolveInNormalPlayStillSavesWithTheNewBest) {
    PlayerPrefs::SetString("Test_Line_1", R"({"m_keys":[1,2],"m_values":[0,0]})");
    auto* m = Load();
    ASSERT_NE(m, nullptr);
    c.catalogue().playType = PlayType::Normal;
    c.catalogue().gameType = GameType::LineGame;
    c.catalogue().currentLevelStyle = LevelStyle::Line_Test_1;
    // The broadcast carries only the best, so the level in "2 17" comes from currentLevel. Level 2
    // is already in the record and level 3 is not, yet both solves must reach the save.
    m->currentLevel = 2;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 17);
    m->currentLevel = 3;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 11);
    EXPECT_EQ(m->saves, (std::vector<std::string>{"2 17", "3 11"}));
}

}  // namespace
