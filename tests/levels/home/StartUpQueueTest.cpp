// The start-up popup queue and the continue popup: when input comes back, which stored records
// offer a level, what OK starts, and that the popup comes at most once per process.
#include <gtest/gtest.h>

#include "levels/catalogue/LastPlayInfo.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/home/LastPlayWindow.h"
#include "levels/types/Messages.h"
#include "tests/levels/home/HomeTestSupport.h"

namespace {

using hometest::HomeEnv;
using T = UIWindowType;

// Takes raw numbers so that the tests can also write records that match no catalogue entry, such
// as style 55. A level of -1 records that the style's last level is done.
std::string Last(int type, int style, int level) {
    return LastPlayInfo{static_cast<GameType>(type), static_cast<LevelStyle>(style), level}.ToJson();
}

// Two styles of the pairs mode played: three levels of the first, none of the rest.
const std::map<std::string, int> kProgress = {{"Line_Style_1", 3}, {"Line_Style_10", 10}};

// Three levels of the first style are finished, so level 4 is the furthest that may start: the
// finished count plus one.
TEST(StartUpQueue, SecondLaunchOffersTheStoredLevelOneFrameAfterHomeAndOkStartsIt) {
    HomeEnv env(kProgress, Last(1, 1, 4));
    // HomeEnv must exist before this call, since its constructor installs the hooks that record
    // the input switches.
    GameWindowBeginningQueuer::Instance();
    EXPECT_EQ(env.record.inputSwitches, std::vector<bool>{false});

    env.ui().ShowWindow(T::Home_Page);
    EXPECT_EQ(env.record.inputSwitches, std::vector<bool>{false});
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
    // The queue moves on a frame later, not inside ShowWindow: input returns and the popup opens
    // in this same frame.
    env.driver().Frame();
    EXPECT_EQ(env.record.inputSwitches, (std::vector<bool>{false, true}));
    ASSERT_TRUE(env.Open(T::LastPlay_Page));
    EXPECT_EQ(env.driver().TextOf(env.P(T::LastPlay_Page, "Panel/Name")), "Connect");

    ASSERT_TRUE(env.driver().Tap(env.P(T::LastPlay_Page, "Panel/OkButton")));
    EXPECT_EQ(env.Manager(LevelStyle::Line_Style_1)->started, std::vector<int>{4});
    EXPECT_FALSE(env.Open(T::LastPlay_Page));

    // Once per process: home shown again, while open and after closing it, offers nothing.
    env.ui().ShowWindow(T::Home_Page);
    // Several frames pass so that a popup arriving late would be caught too.
    env.driver().Frame(3);
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
    env.ui().CloseWindow(T::Home_Page);
    env.ui().ShowWindow(T::Home_Page);
    env.driver().Frame(3);
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
}

// The folder is declared ahead of both environments and outlives them, so the second run reads
// what the first one saved. The inner block matters as well: HomeEnv's destructor clears the
// queue's hooks, and if the first environment died after the second was built, it would wipe the
// hooks just installed.
TEST(StartUpQueue, SecondLaunchWithTheStoreKeptContinuesTheLevelStartedInTheFirst) {
    testsupport::TempDir prefs;
    {
        // First run: a level of the second style is started from its grid and the app ends.
        HomeEnv first({}, "", prefs.Path());
        GameWindowBeginningQueuer::Instance();
        first.ui().ShowWindow(T::Home_Page);
        first.driver().Frame();
        EXPECT_FALSE(first.Open(T::LastPlay_Page));
        auto& catalogue = *LevelStyleManager::Instance();
        catalogue.ShowLevelStyleWindow(GameType::FillGame);
        // The style has to be selected first, because the start message carries nothing but a
        // level number.
        Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Fill_Level_1);
        Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(1);
        ASSERT_EQ(first.Manager(LevelStyle::Fill_Level_1)->started, std::vector<int>{1});
        // Writes the preferences to the folder before the second run opens its own store on it.
        EXPECT_TRUE(first.cat.env.store->Save());
    }
    // With a folder given, HomeEnv does not write the last-play argument, so the empty string here
    // leaves the record of the first run intact.
    HomeEnv second({}, "", prefs.Path());
    GameWindowBeginningQueuer::Instance();
    second.ui().ShowWindow(T::Home_Page);
    EXPECT_FALSE(second.Open(T::LastPlay_Page));
    second.driver().Frame();
    ASSERT_TRUE(second.Open(T::LastPlay_Page));
    EXPECT_EQ(second.driver().TextOf(second.P(T::LastPlay_Page, "Panel/Name")), "Fill");
    ASSERT_TRUE(second.driver().Tap(second.P(T::LastPlay_Page, "Panel/OkButton")));
    EXPECT_EQ(second.Manager(LevelStyle::Fill_Level_1)->started, std::vector<int>{1});
}

// The stored -1 leads to level 1 of the following style, which may start although nothing in that
// style is finished. The style named in the record starts nothing.
TEST(StartUpQueue, AfterTheLastLevelOfAStyleTheNextStyleStartsAtItsFirstLevel) {
    HomeEnv env(kProgress, Last(1, 1, -1));
    GameWindowBeginningQueuer::Instance();
    env.ui().ShowWindow(T::Home_Page);
    env.driver().Frame();
    ASSERT_TRUE(env.Open(T::LastPlay_Page));
    ASSERT_TRUE(env.driver().Tap(env.P(T::LastPlay_Page, "Panel/OkButton")));
    EXPECT_TRUE(env.Manager(LevelStyle::Line_Style_1)->started.empty());
    EXPECT_EQ(env.Manager(LevelStyle::Line_Style_2)->started, std::vector<int>{1});
}

struct SilentCase {
    const char* what;
    std::string lastPlay;
    bool tutorialUnfinished;
    bool firstLogin;
    const char* logged;  // a warning the case must log, or null
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SilentCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.what;
}

class NoPopup : public ::testing::TestWithParam<SilentCase> {};

// Input must return even when there is nothing to offer, or the player would be left on a home
// screen that does not react. Comparing the whole vector also rules out a second switch.
TEST_P(NoPopup, InputStillComesBackOneFrameAfterHome) {
    const SilentCase& c = GetParam();
    HomeEnv env(kProgress, c.lastPlay);
    // Set after the environment is built but before the queue starts; the hooks read these fields
    // when they are called, not when they are installed.
    env.record.tutorialUnfinished = c.tutorialUnfinished;
    env.record.firstLogin = c.firstLogin;
    GameWindowBeginningQueuer::Instance();
    env.ui().ShowWindow(T::Home_Page);
    env.driver().Frame(2);
    EXPECT_EQ(env.record.inputSwitches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
    if (c.logged) {
        EXPECT_TRUE(env.log().Contains(engine::LogLevel::Warning, c.logged));
    }
    // The record stays as it was.
    EXPECT_EQ(CommonDataManager::Instance().LastPlayInfo(), c.lastPlay);
}

// The first-login and tutorial cases use the record that does open the popup in the first test, so
// the flag alone keeps it away. Type 7 fails because HomeEnv registers modes for LineGame and
// FillGame alone. Style 10 with -1 has no style after it and ends without a warning. Level 6 is
// out of reach because three finished levels allow at most level 4.
INSTANTIATE_TEST_SUITE_P(
    Records, NoPopup,
    ::testing::Values(
        SilentCase{"nothing played yet", "", false, false, nullptr},
        SilentCase{"first login", Last(1, 1, 4), false, true, nullptr},
        SilentCase{"tutorial unfinished", Last(1, 1, 4), true, false, nullptr},
        SilentCase{"not a record", "{\"type\":1,", false, false, "is not a record"},
        SilentCase{"style gone", Last(1, 55, 2), false, false, "names a style its game type no longer has"},
        SilentCase{"style of another type", Last(2, 1, 2), false, false,
                   "names a style its game type no longer has"},
        SilentCase{"type without a mode", Last(7, 701, 1), false, false,
                   "names a style its game type no longer has"},
        SilentCase{"after the last style", Last(1, 10, -1), false, false, nullptr},
        SilentCase{"level out of reach", Last(1, 1, 6), false, false, "names a level that cannot start"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ: "style gone" becomes "style_gone". The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct CloseCase {
    const char* what;
    const char* tap;  // null: the back key
};

class ClosingThePopup : public ::testing::TestWithParam<CloseCase> {};

// Level 2 is already finished and is still offered, so a replay counts as a valid record.
// Declining must leave that record untouched for the next launch.
TEST_P(ClosingThePopup, StartsNothingKeepsTheRecordAndOpensNothingElse) {
    const std::string record = Last(1, 1, 2);
    HomeEnv env(kProgress, record);
    GameWindowBeginningQueuer::Instance();
    env.ui().ShowWindow(T::Home_Page);
    env.driver().Frame();
    ASSERT_TRUE(env.Open(T::LastPlay_Page));
    // The macro is built to stand in an if without braces, so the else below still belongs to this
    // if.
    if (GetParam().tap)
        ASSERT_TRUE(env.driver().Tap(env.P(T::LastPlay_Page, GetParam().tap)));
    else
        Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    // A full second gives anything delayed by the closing time to appear before the checks.
    env.driver().Seconds(1);
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
    EXPECT_TRUE(env.Manager(LevelStyle::Line_Style_1)->started.empty());
    EXPECT_EQ(CommonDataManager::Instance().LastPlayInfo(), record);
    EXPECT_EQ(env.ui().GetWindowIsCovered(T::Home_Page), false);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingThePopup,
                         ::testing::Values(CloseCase{"no", "Panel/NoButton"},
                                           CloseCase{"close", "Panel/CloseButton"},
                                           CloseCase{"back", nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

// The record could start, so the covering window is the sole reason for silence. The queue uses up
// its one chance in the frame after home is shown: input returns, and closing the cover later does
// not bring the popup back.
TEST(StartUpQueue, HomeCoveredWhenTheFramePassesShowsNothingAndDoesNotRetry) {
    HomeEnv env(kProgress, Last(1, 1, 2));
    GameWindowBeginningQueuer::Instance();
    env.ui().ShowWindow(T::Home_Page);
    env.ui().ShowWindow(T::Sure_Page);
    env.driver().Frame();
    EXPECT_EQ(env.record.inputSwitches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
    env.ui().CloseWindow(T::Sure_Page);
    env.driver().Frame(3);
    EXPECT_FALSE(env.Open(T::LastPlay_Page));
}

}  // namespace
