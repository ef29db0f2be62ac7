// The hit-line level list through the catalogue: its parse on the worker, its progress record
// and the start of a level.
#include <gtest/gtest.h>

#include "ads/RegisterAds.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/hitline/Messages.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;

// The fixture gives each test its own catalogue environment over the test level files. Tests call
// Load themselves, so a test can put a stored record in place before anything is read.
class HitLineLevelList : public ::testing::Test {
protected:
    // The cast yields null for a manager of another type as well as for a style that is not in the
    // catalogue.
    HitLineLevelManager* Manager(int style) {
        return dynamic_cast<HitLineLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    // Registration comes before the two loads, which wait for the catalogue first and then for the
    // page environment. Two of the level files are faulty on purpose, so both error lines are
    // expected in every test that calls this. A failed ASSERT leaves only this helper; the calling
    // test runs on.
    void Load() {
        RegisterHitLineMode();
        RegisterAds();  // the page's level-skip button
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        EXPECT_TRUE(
            c.env.log.Contains(LogLevel::Error,
                               "LevelData/HitLine/broken: level 2: the header \"3;3;4\" does not hold "
                               "width, height and start; the file is read up to level 1"));
        EXPECT_TRUE(c.env.log.Contains(
            LogLevel::Error,
            "LevelData/HitLine/cut_short: level 2 is left out: the file ends after 1 of its 3 rows"));
    }
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/hitline"};
};

TEST_F(HitLineLevelList, ParsesEachStyleOnTheWorkerInHeaderOrder) {
    Load();
    auto* three = Manager(201);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetTotalLevelNum(), 3);
    // The fourth header field says 5, 5 and 1; the order says 1, 2 and 3.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(three->GetLevel(n), nullptr) << n;
        EXPECT_EQ(three->GetLevel(n)->level, n);
    }
    // The rows follow one another in a single flat list, so cells 5 and 6 hold 18 and 28.
    EXPECT_EQ(three->GetLevel(2)->blocks, (std::vector<int>{0, 0, 0, 0, 0, 18, 28, 0, 0, 0, 0, 0}));
    // A bad header keeps the levels before it; rows missing at the end count but store nothing.
    EXPECT_EQ(Manager(202)->GetTotalLevelNum(), 1);
    EXPECT_NE(Manager(202)->GetLevel(1), nullptr);
    // The total can exceed the stored levels: level 2 is counted here, yet GetLevel(2) is null. A
    // number within the total still needs the null check.
    EXPECT_EQ(Manager(203)->GetTotalLevelNum(), 2);
    EXPECT_NE(Manager(203)->GetLevel(1), nullptr);
    EXPECT_EQ(Manager(203)->GetLevel(2), nullptr);
}

TEST_F(HitLineLevelList, StartsALevelAfterItsPageOpensAndNothingWithoutARecord) {
    Load();
    std::vector<int> sent;
    bool pageOpenFirst = false;
    // The page state has to be read inside the callback. After StartPlayLevel returns the page is
    // open whichever came first, so a later check could not show the order.
    Messenger<HitLineLevelModel>::AddListener<MessageDefines::StartHitLineGame>(
        Messenger<HitLineLevelModel>::Callback::Bind([&](HitLineLevelModel level) {
            sent.push_back(level.level);
            pageOpenFirst = c.env.manager->GetWindowIsOpen(UIWindowType::HitLine_Page);
        }));
    auto* style = Manager(203);
    // Level 2 lies within the total of 2 but has no record, so a range check alone would let it
    // through.
    style->StartPlayLevel(2);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Hit-line style 203 has no level 2; nothing is started"));
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::HitLine_Page));
    EXPECT_TRUE(sent.empty());
    Manager(201)->StartPlayLevel(3);
    // The list is checked straight after the call, so the message must be delivered before
    // StartPlayLevel returns.
    EXPECT_EQ(sent, std::vector<int>{3});
    EXPECT_TRUE(pageOpenFirst);
    EXPECT_EQ(Manager(201)->GetCurrentLevel(), 3);
}

TEST_F(HitLineLevelList, AFinishedLevelIsStoredOnceWithZero) {
    Load();
    auto* style = Manager(201);
    // The 17 passed in is dropped: level 2 becomes a key and its value is 0.
    style->SaveFinishedData(2, 17);
    EXPECT_EQ(PlayerPrefs::GetString("Rolling_Test_1", ""), R"({"m_keys":[2],"m_values":[0]})");
    // The marker text replaces the record so that any further write shows up as a change.
    PlayerPrefs::SetString("Rolling_Test_1", "untouched");
    // Level 2 is already finished, and 0 and -1 are no level numbers, so none of the three may
    // write or add an entry.
    for (int level : {2, 0, -1}) style->SaveFinishedData(level, 5);
    EXPECT_EQ(PlayerPrefs::GetString("Rolling_Test_1", ""), "untouched");
    EXPECT_EQ(style->GetFinishedDict().Count(), 1);
}

TEST_F(HitLineLevelList, ReadsItsRecordBackAndAMissingOneIsEmpty) {
    PlayerPrefs::SetString("Rolling_Test_2", R"({"m_keys":[1],"m_values":[0]})");
    Load();
    EXPECT_TRUE(Manager(202)->GetFinishedDict().ContainsKey(1));
    EXPECT_EQ(Manager(201)->GetFinishedDict().Count(), 0);
}

// The shipped catalogue: every hit-line style, thirty levels each, all of them stored.
TEST(ShippedHitLineCatalogue, LoadsTenStylesOfThirtyLevels) {
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterHitLineMode();
    RegisterAds();  // the page's level-skip button
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::RollingGame);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 10u);
    int style = 201;
    // The list order matters too: the styles must run from 201 to 210 without a gap.
    for (auto* m : *styles) {
        EXPECT_EQ(static_cast<int>(m->style), style++);
        auto* hitline = dynamic_cast<HitLineLevelManager*>(m);
        ASSERT_NE(hitline, nullptr);
        EXPECT_EQ(hitline->GetTotalLevelNum(), 30) << hitline->levelFile;
        for (int n = 1; n <= 30; ++n)
            EXPECT_NE(hitline->GetLevel(n), nullptr) << hitline->levelFile << " " << n;
    }
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
