// The roll-ball level list through the catalogue: a package of level names parsed on the worker,
// a level's record read when it starts (after its page opens), what a name without a level does,
// and the progress record.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/block/rollball/Messages.h"
#include "modes/block/rollball/RegisterRollBallMode.h"
#include "modes/block/rollball/RollBallLevelManager.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;
using rollball::RollBallLevelModel;

// Each test calls Load before it starts a level, because Load fills the catalogue and adds the
// listener that Starts relies on. Every model broadcast is appended to sent, so a start is
// recognised by that list growing.
class RollBallLevelList : public ::testing::Test {
protected:
    // The result is null when the style has no manager or one of another type. 901 is the style
    // with three names and 902 the one whose names include faults.
    RollBallLevelManager* Manager(int style) {
        return dynamic_cast<RollBallLevelManager*>(
            c.catalogue().GetLevelIndexManager(static_cast<LevelStyle>(style)));
    }
    // It returns void because a failing ASSERT returns from the function it stands in.
    void Load() {
        RegisterRollBallMode();
        ASSERT_EQ(c.LoadAndWait(), 1);
        ASSERT_EQ(c.env.LoadAndWait(), 1);
        // Refused when the package is read: a name kept with its carriage return, a way out of the
        // folder. Both keep their numbers.
        EXPECT_TRUE(
            c.env.log.Contains(LogLevel::Error,
                               "LevelData/RollBall/faults: level 5 \"three/a\" is refused: the name ends "
                               "in a carriage return"));
        EXPECT_TRUE(c.env.log.Contains(LogLevel::Error,
                                       "LevelData/RollBall/faults: level 6 \"../Json/secret\" is "
                                       "refused: the name leaves the level folder"));
        // The refusals above have already logged errors, so later checks compare with this count
        // instead of zero.
        errorsAtLoad = c.env.log.Count(LogLevel::Error);
        Messenger<RollBallLevelModel>::AddListener<MessageDefines::StartPlayRollBall>(
            Messenger<RollBallLevelModel>::Callback::Bind([this](RollBallLevelModel level) {
                sent.push_back(level);
                // The page is looked at inside the handler, as only there can the test tell that
                // it was open before the model arrived.
                pageOpenFirst.push_back(c.env.manager->GetWindowIsOpen(UIWindowType::RollBall_Page));
            }));
    }
    // StartPlayLevel must broadcast before it returns, since sent is compared right after the call
    // with no frame run between.
    bool Starts(int style, int level) {
        const size_t before = sent.size();
        // A page left open by an earlier start would hide whether this one opened it.
        c.env.manager->CloseWindow(UIWindowType::RollBall_Page);
        Manager(style)->StartPlayLevel(level);
        const bool started = sent.size() > before;
        EXPECT_EQ(c.env.manager->GetWindowIsOpen(UIWindowType::RollBall_Page), started)
            << "the page opens only with a level";
        return started;
    }

    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/block/rollball"};
    std::vector<RollBallLevelModel> sent;
    std::vector<bool> pageOpenFirst;
    size_t errorsAtLoad = 0;
};

TEST_F(RollBallLevelList, APackageOfThreeNamesAndAFinalLineEndHasThreeLevels) {
    Load();
    auto* three = Manager(901);
    ASSERT_NE(three, nullptr);
    // The line end after the last name adds no fourth, empty level. Numbers begin at 1, so 4 is
    // the first past the end.
    EXPECT_EQ(three->GetTotalLevelNum(), 3);
    EXPECT_EQ(*three->GetLevel(1), "three/a");
    EXPECT_EQ(*three->GetLevel(3), "three/c");
    EXPECT_EQ(three->GetLevel(4), nullptr);
}

TEST_F(RollBallLevelList, ALevelStartsFromItsOwnRecordAfterItsPageOpens) {
    Load();
    ASSERT_TRUE(Starts(901, 2));
    EXPECT_EQ(sent.back().widthNum, 3);
    // Read in rows of three: 3 15 15, 0 10 8, 11 15 15. The path goes down from cell 0 to cell 3,
    // then right to 5. Cell 3 is empty at first, and sliding the 11 up from cell 6 fills it.
    EXPECT_EQ(sent.back().data, (std::vector<int>{3, 15, 15, 0, 10, 8, 11, 15, 15}));
    EXPECT_EQ(sent.back().succPath, (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(pageOpenFirst.back(), true);
    EXPECT_EQ(Manager(901)->GetCurrentLevel(), 2);

    // Starting the same level twice gives two independent models: the second is read anew.
    sent.back().data[0] = 99;
    ASSERT_TRUE(Starts(901, 2));
    EXPECT_EQ(sent.back().data[0], 3);
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), errorsAtLoad);
}

TEST_F(RollBallLevelList, ANameWithoutALevelIsLoggedAndStartsNothing) {
    Load();
    auto* faults = Manager(902);
    ASSERT_NE(faults, nullptr);
    EXPECT_EQ(faults->GetTotalLevelNum(), 7) << "every non-empty line counts";
    struct Case {
        int level;
        const char* line;  // nullptr: it starts
    };
    // Levels 2 to 4 fail when their record is read at the start. Levels 5 and 6 were refused at
    // load but keep their places, so they answer like 8, which is past the end, and 7 still
    // starts.
    const Case cases[] = {
        {1, nullptr},
        {2, "Roll-ball level \"LevelData/RollBall/three/missing\" cannot be read; it does not start"},
        {3, "Roll-ball level \"LevelData/RollBall/three/not_json\" is no level (the text is no JSON object)"},
        {4,
         "Roll-ball level \"LevelData/RollBall/three/no_start_tile\" is no level (the first cell of "
         "\"succPath\" (0) holds no tile)"},
        {5, "Roll-ball style 902 has no level 5; nothing is started"},
        {6, "Roll-ball style 902 has no level 6; nothing is started"},
        {7, nullptr},
        {8, "Roll-ball style 902 has no level 8; nothing is started"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Starts(902, k.level), k.line == nullptr) << k.level;
        if (k.line) {
            // Each expected line names its own file or number, so one logged for an earlier case
            // cannot match.
            EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, k.line)) << k.level;
        }
    }
}

TEST_F(RollBallLevelList, AFinishedLevelIsStoredOnceWithZero) {
    // The record is written before Load, so it is there whenever the manager reads it. Keys and
    // values pair by index: level 3 with 0.
    PlayerPrefs::SetString("RollBall_Test_2", R"({"m_keys":[3],"m_values":[0]})");
    Load();
    EXPECT_TRUE(Manager(902)->GetFinishedDict().ContainsKey(3));
    EXPECT_EQ(Manager(901)->GetFinishedDict().Count(), 0) << "a missing record is empty";
    auto* style = Manager(901);
    // The 17 is not kept; the record holds 0 for level 2.
    style->SaveFinishedData(2, 17);
    EXPECT_EQ(PlayerPrefs::GetString("RollBall_Test_1", ""), R"({"m_keys":[2],"m_values":[0]})");
    // The marker would be overwritten by any save. Level 2 is already stored, and 0 and -1 lie
    // below the first level number.
    PlayerPrefs::SetString("RollBall_Test_1", "untouched");
    for (int level : {2, 0, -1}) style->SaveFinishedData(level, 5);
    EXPECT_EQ(PlayerPrefs::GetString("RollBall_Test_1", ""), "untouched");
}

// The shipped catalogue: the eleven styles of thirty levels, each of which starts.
TEST(ShippedRollBallCatalogue, LoadsElevenStylesWhoseLevelsAllStart) {
    CatalogueEnv c{std::string(GAME_SOURCE_DIR) + "/assets"};
    RegisterRollBallMode();
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto* styles = c.catalogue().GetAllLevelIndexManagerByGameType(GameType::RollBall);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->size(), 11u);
    for (auto* m : *styles) {
        auto* list = dynamic_cast<RollBallLevelManager*>(m);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetTotalLevelNum(), 30) << list->levelFile;
        for (int n = 1; n <= list->GetTotalLevelNum(); ++n) {
            // The ASSERT stops the test before the next line dereferences a null name.
            ASSERT_NE(list->GetLevel(n), nullptr) << list->levelFile << " " << n;
            EXPECT_TRUE(RollBallLevelManager::LoadLevel(*list->GetLevel(n))) << *list->GetLevel(n);
        }
    }
    // This also catches an error logged while loading or reading that left every check above
    // passing.
    EXPECT_EQ(c.env.log.Count(LogLevel::Error), 0u);
}

}  // namespace
