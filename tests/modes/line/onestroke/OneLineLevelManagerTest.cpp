// The one-stroke level list through the catalogue: its parse on the worker, its progress record
// and the start of a level.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/line/onestroke/Messages.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;
using onestroke::OneLineLevelModel;
using onestroke::OneLineVec2;
using Ints = std::vector<int>;

std::string FixtureRoot() {
    return std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/onestroke";
}

// Each test gets a fresh fixture and so its own catalogue. Load is called by the test and not by a
// SetUp, which leaves room to store a progress record first.
class OneLineLevelList : public ::testing::Test {
protected:
    // The cast gives null when the style's manager is of another type, so a test that dereferences
    // the result relies on the mode having been registered by Load.
    OneLineLevelManager* Manager(int style) {
        return dynamic_cast<OneLineLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    // The mode is registered before the catalogue loads, so that its styles have a manager type to
    // be built with. A failed ASSERT leaves only this function, not the test that called it.
    void Load() {
        RegisterOneLineMode();
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // The fixture's two faults: a line without its type, a style without its file.
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                       "broken: level 3 is not a one-stroke level (item 2 \"100,0\" does not "
                                       "hold x, y and the line's type); the file is read up to level 2"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"LevelData/OneLine/no_such_file\" cannot be read"));
    }
    CatalogueEnv c{FixtureRoot()};
};

TEST_F(OneLineLevelList, ParsesEachStyleOnTheWorkerAndABadLineEndsItsFile) {
    Load();
    auto* two = Manager(301);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetTotalLevelNum(), 2);  // the empty lines are not levels
    ASSERT_EQ(two->Levels().Count(), 2);
    EXPECT_EQ(two->GetLevel(1)->bestPath, Ints({0, 1, 2, 0}));
    EXPECT_EQ(two->GetLevel(2)->lineType, Ints({1, 1, 0}));
    // Positions are kept in scaled units, so the expected y is 100 times DATA_SCALE and not 100
    // itself.
    EXPECT_EQ(two->GetLevel(2)->position[2], (OneLineVec2{0, 100 * OneLineLevelManager::DATA_SCALE}));
    auto* broken = Manager(302);
    EXPECT_EQ(broken->GetTotalLevelNum(), 2);
    EXPECT_EQ(broken->GetLevel(2)->PointCount, 2);
    // A number past the last level read gives null, and the two levels before the bad line stay
    // usable.
    EXPECT_EQ(broken->GetLevel(3), nullptr);
    // A style whose file cannot be read still gets a manager, with no levels, which is why the
    // list below counts three.
    EXPECT_EQ(Manager(303)->GetTotalLevelNum(), 0);
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::OneLineGame)->size(), 3u);
}

TEST_F(OneLineLevelList, StartsALevelOnTheOneStrokePageAndNothingOutsideTheFile) {
    Load();
    std::vector<OneLineLevelModel> sent;
    // Both listeners write to this one list, so it shows the order between the two messages as
    // well as their arrival.
    std::vector<std::string> order;
    Messenger<OneLineLevelModel, int>::AddListener<MessageDefines::OnStarOneLine>(
        Messenger<OneLineLevelModel, int>::Callback::Bind([&](OneLineLevelModel level, int best) {
            sent.push_back(level);
            order.push_back("start " + std::to_string(best));
        }));
    Messenger<bool>::AddListener<MessageDefines::SwitchRestoreSquareBlocksButton>(
        Messenger<bool>::Callback::Bind([&](bool on) { order.push_back(on ? "undo on" : "undo off"); }));
    auto* two = Manager(301);
    // Style 301 holds levels 1 and 2, so these are the nearest numbers on either side and a
    // negative one. The refused index still becomes the current level.
    for (int index : {0, 3, -1}) {
        two->StartPlayLevel(index);
        EXPECT_EQ(two->GetCurrentLevel(), index);
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "One-stroke style 301 has no level " +
                                                            std::to_string(index) + "; nothing is started"));
    }
    EXPECT_TRUE(order.empty()) << "the undo button is not touched either";
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::OneLine_Page));
    two->StartPlayLevel(2);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::OneLine_Page));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], *two->GetLevel(2));
    // The undo button is switched off before the level is announced; a board that turned it on in
    // answer to the start would otherwise be overruled.
    EXPECT_EQ(order, std::vector<std::string>({"undo off", "start 0"}));
}

TEST_F(OneLineLevelList, EverySolveStoresTheRecordWithTheLevelOnceAndNothingBelowOne) {
    Load();
    auto* two = Manager(301);
    // Neither number is checked against the file or kept as given: level 3 is stored although the
    // style has two levels, and the 17 is stored as 0.
    two->SaveFinishedData(3, 17);
    EXPECT_EQ(PlayerPrefs::GetString("OneLine_Test_1", ""), R"({"m_keys":[3],"m_values":[0]})");
    // Spoiling the stored text makes a second write visible: the record would look the same
    // whether or not the repeated solve had saved it.
    PlayerPrefs::SetString("OneLine_Test_1", "overwritten");
    two->SaveFinishedData(3, 5);  // stored again, the level still once
    EXPECT_EQ(PlayerPrefs::GetString("OneLine_Test_1", ""), R"({"m_keys":[3],"m_values":[0]})");
    EXPECT_EQ(two->GetFinishedDict().Count(), 1);
    // The same trick the other way round: the marker survives only if level 0 causes no write at
    // all.
    PlayerPrefs::SetString("OneLine_Test_1", "kept");
    two->SaveFinishedData(0, 0);
    EXPECT_EQ(PlayerPrefs::GetString("OneLine_Test_1", ""), "kept");
}

TEST_F(OneLineLevelList, ReadsItsRecordBack) {
    // Stored before Load so that the managers find it when they are built. Style 302 stays empty
    // below, which shows that the record belongs to one style.
    PlayerPrefs::SetString("OneLine_Test_1", R"({"m_keys":[2],"m_values":[0]})");
    Load();
    EXPECT_TRUE(Manager(301)->GetFinishedDict().ContainsKey(2));
    EXPECT_EQ(Manager(302)->GetFinishedDict().Count(), 0);
}

// The shipped catalogue: every one-stroke style with thirty levels.
TEST(ShippedOneLineCatalogue, LoadsTenStylesOfThirtyLevels) {
    // Built directly on the game's assets and not through the fixture, whose Load expects the two
    // faults of its test files.
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterOneLineMode();
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::OneLineGame);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 10u);
    int style = 301;
    for (auto* m : *styles) {
        // The counter moves on with each manager, so the list must run from 301 to 310 in order
        // without a gap.
        EXPECT_EQ(static_cast<int>(m->style), style++);
        EXPECT_EQ(m->GetTotalLevelNum(), 30) << m->levelFile;
    }
    // Parse faults are logged and do not stop the load, so a clean count of levels is not enough
    // and the log must be free of errors too.
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
