// The play window on the tally test mode's page: what a level started from the grid shows, the
// keys its buttons send to the board and hear from it, back by play type, the fireworks' lock,
// the hint hand, cover state and the feature gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/PlayRoads.h"
#include "tests/levels/play/PlayTestSupport.h"

namespace {

using K = MessageDefines;
using T = UIWindowType;
using engine::LogLevel;
using playtest::BoolRecorder;
using playtest::KeyCounter;
using playtest::PlayEnv;

// Drives the play window through a whole PlayEnv: a test starts a level from the grid, then taps
// buttons or broadcasts message keys, and reads back labels, active objects, open windows and
// recorded messages. The play type, game type and style live in the shared catalogue, so a test
// changes them there and shows the page again to make it take them up. Taps go through the pointer
// and can be blocked by what lies on top, while PlayEnv's Press calls the button directly.
// Recorders hear only what is sent after they are made, so where they stand in a test matters.
class PlayWindow : public ::testing::Test {
protected:
    std::string Label() { return env.env.ui.TextOf(env.Page("Board/Label")); }
    std::string Title() { return env.env.ui.TextOf(env.Page("TopBar/Title")); }
    std::string Stage() { return env.env.ui.TextOf(env.Page("TopBar/LevelText/Text")); }
    bool Active(const std::string& child) { return env.env.ui.IsActive(env.Page(child)); }
    void Tap(const std::string& child) { EXPECT_TRUE(env.env.ui.Tap(env.Page(child))) << child; }
    // The device's back key, as the game sends it: to whoever listens, if anyone does.
    static bool Back() {
        // The result tells a key nobody heard from one that was heard and then ignored; the cover
        // test needs the first and the fireworks test the second.
        if (!Messenger<>::CheckListener(K::OnClickSystemEscape)) return false;
        Messenger<>::Broadcast<K::OnClickSystemEscape>();
        return true;
    }

    PlayEnv env;
};

// ---------------------------------------------------------------- level start

TEST_F(PlayWindow, ALevelStartedFromTheGridOpensTheModesPageWithItsLevelAndStageName) {
    env.StartFromGrid(playtest::kSixty, 1);
    ASSERT_TRUE(env.Open(T::FillBlock_Play_Page));
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_TRUE(Active("TopBar/LevelText"));
    EXPECT_EQ(Stage(), "Newbie");  // the third fill style
    EXPECT_EQ(Label(), "0/1");
    EXPECT_TRUE(Active("Rank_Button"));
    EXPECT_FALSE(Active("ActivityRank_Button"));

    // The next level of another style on the same page, which is reused.
    env.StartFromGrid(playtest::kTwo, 1);
    // The title alone could be left over from the first start, as both are level 1. The stage name
    // and the target, now 2 taps instead of 1, show that the page was filled again.
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_EQ(Stage(), "Novice");
    EXPECT_EQ(Label(), "0/2");
}

struct StageCase {
    GameType type;
    int position;
    const char* expected;
};

TEST_F(PlayWindow, StageNamesComeFromTheCurrentGameTypesList) {
    const StageCase cases[] = {
        {GameType::FillGame, 3, "Newbie"},
        {GameType::SixFillGame, 22, "Quorvith A"},
        {GameType::LineGame, 2, "Ordinary"},
        {GameType::LineGame, 11, ""},
        {GameType::LineGame, 0, ""},
        {GameType::FillGame, -1, ""},
        {GameType::None, 1, ""},
    };
    // Positions count from 1 within the list of the current game type, so the type has to be set
    // before each call. Zero, a negative position, one past the list and a type without a list all
    // give an empty text.
    for (const auto& c : cases) {
        env.cat().gameType = c.type;
        EXPECT_EQ(SquareBlockPlayWindow::GetStageTxt(c.position), c.expected)
            << static_cast<int>(c.type) << " at " << c.position;
    }
    // Translated through the current language.
    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    env.cat().gameType = GameType::FillGame;
    EXPECT_EQ(SquareBlockPlayWindow::GetStageTxt(3), "菜鸟");
}

TEST_F(PlayWindow, AStyleWithoutAStageNameShowsTheTitleAndHidesTheStageName) {
    env.StartFromGrid(playtest::kSixty, 1);
    ASSERT_TRUE(Active("TopBar/LevelText"));
    // A game type whose list does not hold the style: no place, no name.
    env.cat().gameType = GameType::RollingGame;
    // Showing the open page again makes it look up the stage name anew, now under the other game
    // type.
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    EXPECT_TRUE(Active("TopBar/Title"));
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_FALSE(Active("TopBar/LevelText"));
}

TEST_F(PlayWindow, ActivityPlayShowsTheRoadsLevelAndNoStageNameAlsoAfterALanguageChange) {
    // The contest's road numbers its levels (its score + 1, tests/contests).
    int level = 5;
    // The road reads the local variable each time it is asked, so changing it later acts like a
    // contest that has moved on.
    levelstest::RoadOverride road(PlayType::Activity,
                                  {.finish = nullptr, .next = nullptr, .titleLevel = [&] { return level; }});
    env.cat().playType = PlayType::Activity;
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    EXPECT_EQ(Title(), "Level 5");
    EXPECT_FALSE(Active("TopBar/LevelText"));
    EXPECT_TRUE(Active("ActivityRank_Button"));
    EXPECT_FALSE(Active("Rank_Button"));

    // The page is not shown again after this. The language change alone has to ask the road once
    // more, or the title would still say 5.
    level = 6;
    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(Title(), "关卡 6");
    EXPECT_FALSE(Active("TopBar/LevelText"));
}

TEST_F(PlayWindow, ActivityPlayWithoutTheContestsRoadLeavesTheTitleAsItWas) {
    env.StartFromGrid(playtest::kTwo, 1);
    // The test means something only while no road is registered for activity play; "Level 1" below
    // is then what the normal start left in the title.
    ASSERT_EQ(PlayRoads::Find(PlayType::Activity), nullptr) << "the level flow has no contest road";
    env.cat().playType = PlayType::Activity;
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_FALSE(Active("TopBar/LevelText"));
    EXPECT_TRUE(Active("ActivityRank_Button"));
}

TEST_F(PlayWindow, ALanguageChangeInNormalPlaySetsTitleAndStageNameAgain) {
    env.StartFromGrid(playtest::kSixty, 1);
    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    env.env.ui.Frame();  // the stage name's background fits its text at the end of the frame
    EXPECT_EQ(Title(), "关卡 1");
    EXPECT_EQ(Stage(), "菜鸟");
}

TEST_F(PlayWindow, ChallengeAndTaskPlayHideTheLevelAndTheContestButtons) {
    for (PlayType play : {PlayType::Challenge, PlayType::Task}) {
        SCOPED_TRACE(static_cast<int>(play));
        // Each pass begins with a normal start, which shows the title and stage name again, so
        // their absence comes from the play type under test and not from the pass before.
        env.StartFromGrid(playtest::kSixty, 1);
        env.cat().playType = play;
        env.env.manager->ShowWindow(T::FillBlock_Play_Page);
        for (const char* child :
             {"TopBar/Title", "TopBar/LevelText", "Rank_Button", "ActivityRank_Button", "ActivityButton",
              "SP_Activity_Rank_Button", "BtnsPanel/Button_SP_activeity", "BtnsPanel/GlobalRank_Button"})
            EXPECT_FALSE(Active(child)) << child;
    }
}

TEST_F(PlayWindow, WithoutALevelManagerThePageShowsNoLevelAndBackGoesHome) {
    env.cat().gameType = GameType::FillGame;
    env.cat().playType = PlayType::Normal;
    env.cat().currentLevelStyle = LevelStyle::Fill_Level_9;  // not in the catalogue
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    EXPECT_TRUE(env.env.log.Contains(LogLevel::Error, "no level manager for the current style 109"));
    EXPECT_FALSE(Active("TopBar/Title"));
    EXPECT_FALSE(Active("TopBar/LevelText"));
    // In normal play back leads to the level grid, as the back cases show; without a level manager
    // it has to lead home instead.
    Tap("TopBar/BackButton");
    EXPECT_TRUE(env.Open(T::Home_Page));
    EXPECT_FALSE(env.Open(T::LevelIndex_Page));
}

// ---------------------------------------------------------------- the board's keys

TEST_F(PlayWindow, RestartUndoAndHintReachTheBoardAndUndoFollowsKeyNine) {
    // With a target of 2, one tap gives 1/2 without winning, so undo and restart can be tried on a
    // level still in play.
    env.StartFromGrid(playtest::kTwo, 1);  // target 2
    const std::string mask = env.Page("Tools/RestoreButton/Mask");
    EXPECT_TRUE(env.env.ui.IsActive(mask)) << "nothing to take back at the start";

    Tap("Board/Plus");
    EXPECT_EQ(Label(), "1/2");
    // The mask covers the undo button while there is nothing to take back: it goes with the first
    // tap and returns once undo has brought the board to 0/2.
    EXPECT_FALSE(env.env.ui.IsActive(mask));
    Tap("Tools/RestoreButton");
    EXPECT_EQ(Label(), "0/2");
    EXPECT_TRUE(env.env.ui.IsActive(mask));

    Tap("Board/Plus");
    Tap("Tools/ResetButton");
    EXPECT_EQ(Label(), "0/2");

    // The hint button sends OnUseTipItem (21) by itself when the wallet holds items; the wallet
    // tells it of a change on RefreshItem (20).
    env.hintItems = 2;
    Messenger<int>::Broadcast<K::RefreshItem>(2);
    // The page is shown again after the count is set, so the hint button is enabled with two items
    // in hand.
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    Tap("Tools/TipButton");
    // The hint makes one move on the board, from 0/2 to 1/2.
    EXPECT_EQ(Label(), "1/2");
}

TEST_F(PlayWindow, APageWithoutRestartAndUndoButtonsWorksAndDoesNotHearKeyNine) {
    env.StartFromGrid(playtest::kTwo, 1);
    auto* bare = env.env.manager->ShowWindow<SquareBlockPlayWindow>(T::SquareBlock_Play_Page);
    ASSERT_NE(bare, nullptr);
    // No listener at all also means that the first page stopped hearing this key when the second
    // one took its place.
    EXPECT_FALSE(Messenger<bool>::CheckListener(K::SwitchRestoreSquareBlocksButton));
    EXPECT_TRUE(Messenger<>::CheckListener(K::PlayLihua));
    EXPECT_EQ(env.env.ui.TextOf(env.env.PathOf(T::SquareBlock_Play_Page, "Title")), "Level 1");
    Messenger<>::Broadcast<K::PlayLihua>();
    EXPECT_TRUE(bare->isPlayingLihua);
}

// ---------------------------------------------------------------- back

struct BackCase {
    const char* name;
    PlayType play;
    // Windows that must be open after back. An empty list means that back does nothing and the
    // play page itself must still be open.
    std::vector<T> opened;
    // The catalogue's play type after back; only a normal game keeps the one it had.
    PlayType playAfter;
    std::vector<bool> diamond;  // SwitchDiamondNum (77) heard
    // Click sounds caused by the press itself.
    int clicks;
};

// Each case in a game of its own.
TEST(PlayWindowBack, BackGoesByThePlayType) {
    // The challenge case opens a second window on top of home and hears the diamond message twice.
    // With no play type the press is ignored: no window, no message and no sound.
    const BackCase cases[] = {
        {"normal", PlayType::Normal, {T::LevelIndex_Page}, PlayType::Normal, {false}, 1},
        {"activity", PlayType::Activity, {T::Home_Page}, PlayType::None, {false}, 1},
        {"challenge",
         PlayType::Challenge,
         {T::Home_Page, T::CollectionGame_Page},
         PlayType::None,
         {false, false},
         1},
        {"task", PlayType::Task, {T::Home_Page, T::Achievement_Page}, PlayType::None, {false}, 1},
        {"none", PlayType::None, {}, PlayType::None, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayEnv e;
        e.StartFromGrid(playtest::kTwo, 1);
        // The type is switched after a normal start, so every case begins on the same page and
        // only the back button sees the difference.
        e.cat().playType = c.play;
        // Made after the start, so that it holds only the messages back sends.
        BoolRecorder diamond(K::SwitchDiamondNum);
        // Sounds() counts from the beginning of the run, so the press is measured as a difference.
        const int clicksBefore = e.Sounds(AudioType::ClikcButton);
        EXPECT_TRUE(e.env.ui.Tap(e.Page("TopBar/BackButton")));
        for (T type : c.opened) EXPECT_TRUE(e.Open(type)) << ToString(type);
        EXPECT_EQ(e.Open(T::FillBlock_Play_Page), c.opened.empty());
        EXPECT_EQ(e.cat().playType, c.playAfter);
        EXPECT_EQ(e.Sounds(AudioType::ClikcButton) - clicksBefore, c.clicks);
        // The page says false whenever it goes; leaving a challenge says so once more itself.
        EXPECT_EQ(diamond.values(), c.diamond);
    }
}

TEST_F(PlayWindow, TheBackKeyActsAsBackOnlyWhileThePageIsUncovered) {
    env.StartFromGrid(playtest::kTwo, 1);
    env.env.manager->ShowWindow(T::Setting_Page);
    EXPECT_FALSE(Back()) << "a covered page does not hear the back key";
    EXPECT_TRUE(env.Open(T::FillBlock_Play_Page));
    // With the cover gone the page must listen again, and the same key now leads to the grid.
    env.env.manager->CloseWindow(T::Setting_Page);
    EXPECT_TRUE(Back());
    EXPECT_TRUE(env.Open(T::LevelIndex_Page));
}

TEST_F(PlayWindow, CoverAndRecoverAreToldToTheBoardOnKey33) {
    env.StartFromGrid(playtest::kTwo, 1);
    // Made once the page is up, so the list holds just the covering (true) and the uncovering
    // (false).
    BoolRecorder cover(K::OnChangePlayWindowCoverState);
    env.env.manager->ShowWindow(T::Setting_Page);
    env.env.manager->CloseWindow(T::Setting_Page);
    EXPECT_EQ(cover.values(), (std::vector<bool>{true, false}));
}

TEST_F(PlayWindow, ChallengePlayTurnsTheDiamondPanelOnWithThePageAndOffWhenItGoes) {
    env.StartFromGrid(playtest::kTwo, 1);
    BoolRecorder diamond(K::SwitchDiamondNum);
    env.cat().playType = PlayType::Challenge;
    env.env.manager->CloseWindow(T::FillBlock_Play_Page);
    env.env.manager->ShowWindow(T::FillBlock_Play_Page);
    // The type is back to normal before the last close, and false is still sent: turning the panel
    // off does not depend on the play type, turning it on does.
    env.cat().playType = PlayType::Normal;
    env.env.manager->CloseWindow(T::FillBlock_Play_Page);
    EXPECT_EQ(diamond.values(), (std::vector<bool>{false, true, false}));
}

// ---------------------------------------------------------------- fireworks

TEST_F(PlayWindow, FireworksBlockRestartUndoBackGiftAndWheelForTwoSeconds) {
    env.StartFromGrid(playtest::kTwo, 1);
    // Without a move to take back, the undo press further down would prove nothing about the lock.
    Tap("Board/Plus");  // 1/2, undo possible
    KeyCounter resets(K::ResetSquareBlocks);
    KeyCounter restores(K::RestoreSquareBlocks);
    Messenger<>::Broadcast<K::PlayLihua>();
    EXPECT_EQ(env.Sounds(AudioType::CaidaiSuccess), 1);
    EXPECT_TRUE(Active("Lihua"));
    EXPECT_TRUE(Active("DisMask"));
    // The mask takes the pointer; the window ignores the presses besides.
    EXPECT_EQ(env.env.ui.HitAt(env.env.ui.CenterOf(env.Page("Tools/ResetButton"))),
              env.env.ui.Find(env.Page("DisMask")));

    // Press skips the pointer and so the mask; only the window's own check can stop these buttons.
    for (const char* b : {"Tools/ResetButton", "Tools/RestoreButton", "TopBar/BackButton",
                          "BtnsPanel/GiftButton", "BtnsPanel/DiscspinningButton"})
        env.Press(env.Page(b));
    // The key is heard, unlike on a covered page, but the page stays open.
    EXPECT_TRUE(Back());
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(restores.count(), 0);
    EXPECT_TRUE(env.Open(T::FillBlock_Play_Page));
    EXPECT_FALSE(env.Open(T::Gift_Page));
    EXPECT_FALSE(env.Open(T::Discspinning_Page));

    // Settings, sign-in and tasks still open.
    env.Press(env.Page("TopBar/SettingButton"));
    EXPECT_TRUE(env.Open(T::Setting_Page));
    env.env.manager->CloseAllPopUpWindow();
    env.Press(env.Page("BtnsPanel/SignButton"));
    EXPECT_TRUE(env.Open(T::Sign_Page));
    env.env.manager->CloseAllPopUpWindow();
    env.Press(env.Page("BtnsPanel/AchieveButton"));
    EXPECT_TRUE(env.Open(T::Achievement_Page));
    env.env.manager->CloseAllPopUpWindow();

    // Just past the two seconds, counted from the broadcast.
    env.env.ui.Seconds(2.05);
    EXPECT_FALSE(Active("Lihua"));
    EXPECT_FALSE(Active("DisMask"));
    // A real tap this time: it has to get past the place where the mask was as well as the
    // window's lock.
    Tap("Tools/ResetButton");
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(PlayWindow, ASecondPlayLihuaKeepsTheFireworksUntilTwoSecondsAfterIt) {
    env.StartFromGrid(playtest::kTwo, 1);
    auto* w = env.PlayWindow();
    Messenger<>::Broadcast<K::PlayLihua>();
    env.env.ui.Seconds(1.5);
    Messenger<>::Broadcast<K::PlayLihua>();
    // The first fireworks alone would have ended at 2.0 s. The second broadcast at 1.5 s moves the
    // end to 3.5 s, so they still run at 3.4 s and are over at 3.55 s.
    env.env.ui.Seconds(1.9);  // 3.4 s after the first
    EXPECT_TRUE(w->isPlayingLihua);
    EXPECT_TRUE(Active("Lihua"));
    env.env.ui.Seconds(0.15);
    EXPECT_FALSE(w->isPlayingLihua);
    EXPECT_FALSE(Active("Lihua"));
}

TEST_F(PlayWindow, TheNextShowingClearsFireworksThatTheClosedPageLeftOn) {
    env.StartFromGrid(playtest::kTwo, 1);
    Messenger<>::Broadcast<K::PlayLihua>();
    env.env.manager->ShowWindow(T::Home_Page);  // the page goes mid-fireworks
    // No time is let pass between closing and starting again, so it is the new showing that clears
    // the lock and not the end of the two seconds.
    env.StartFromGrid(playtest::kTwo, 1);
    EXPECT_FALSE(env.PlayWindow()->isPlayingLihua);
    EXPECT_FALSE(Active("DisMask"));
}

// ---------------------------------------------------------------- hint hand

struct HandCase {
    NewBieState state;
    // Whether the Guide object is active after the message.
    bool shown;
    const char* clip;  // "" when nothing plays
};

TEST_F(PlayWindow, TheHintHandFollowsNewbieTip) {
    env.StartFromGrid(playtest::kTwo, 1);
    engine::Animator* hand = env.PlayWindow()->animator.Get();
    ASSERT_NE(hand, nullptr);
    // Play and TIP_1 share the clip Tip1. DelayPlay already shows the hand, but with a clip of its
    // own.
    const HandCase cases[] = {
        {NewBieState::DelayPlay, true, "emptynewbie"},
        {NewBieState::Play, true, "Tip1"},
        {NewBieState::TIP_1, true, "Tip1"},
        {NewBieState::TIP_2, true, "Tip2"},
        {NewBieState::TIP_3, true, "Tip3"},
        {NewBieState::TIP_4, true, "Tip4"},
        {NewBieState::TIP_5, true, "Tip5"},
        {NewBieState::Close, false, ""},
    };
    for (const auto& c : cases) {
        Messenger<NewBieState>::Broadcast<K::NewbieTip>(c.state);
        EXPECT_EQ(Active("Guide"), c.shown) << static_cast<int>(c.state);
        // For a hidden hand the state name is not compared, so the empty clip of Close is never
        // used.
        if (c.shown) {
            EXPECT_EQ(hand->CurrentStateName(), c.clip);
        }
    }
    // A value outside the table changes nothing.
    Messenger<NewBieState>::Broadcast<K::NewbieTip>(NewBieState::TIP_3);
    Messenger<NewBieState>::Broadcast<K::NewbieTip>(static_cast<NewBieState>(42));
    EXPECT_TRUE(Active("Guide"));
    EXPECT_EQ(hand->CurrentStateName(), "Tip3");
}

// ---------------------------------------------------------------- feature gates

TEST_F(PlayWindow, SignAndTasksOpenOnlyWhenTheirFeatureIsOpenAndRecordTheFirstPress) {
    // The three gate calls write into one list, so their order can be checked along with their
    // arguments. The gate reads the open flag at each call, which lets the test flip it later
    // without installing anything again.
    std::vector<std::string> calls;
    bool open = false;
    FunctionGates::Install({
        .isOpen =
            [&](ENUM_FUNCTION_UNLOCK f, bool tip) {
                calls.push_back("open " + std::to_string(static_cast<int>(f)) + (tip ? " tip" : ""));
                return open;
            },
        .recordClicked =
            [&](engine::GameObject* b, ENUM_FUNCTION_UNLOCK f) {
                calls.push_back("clicked " + b->name() + " " + std::to_string(static_cast<int>(f)));
            },
        .checkMarks =
            [&](engine::GameObject* b, ENUM_FUNCTION_UNLOCK f) {
                // The button may be null, and the log then has a dash in place of its name.
                calls.push_back("marks " + (b ? b->name() : std::string("-")) + " " +
                                std::to_string(static_cast<int>(f)));
            },
    });
    env.StartFromGrid(playtest::kTwo, 1);
    // Counted instead of comparing the whole list, since the start may ask about other features
    // too.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "marks AchieveButton 1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "marks Rank_Button 2"), 1);

    calls.clear();
    Tap("BtnsPanel/SignButton");
    Tap("BtnsPanel/AchieveButton");
    EXPECT_FALSE(env.Open(T::Sign_Page));
    EXPECT_FALSE(env.Open(T::Achievement_Page));
    // A closed feature is asked about, with the tip wanted, and nothing more: the press is not
    // recorded as a first click.
    EXPECT_EQ(calls, (std::vector<std::string>{"open 0 tip", "open 1 tip"}));

    open = true;
    calls.clear();
    Tap("BtnsPanel/SignButton");
    EXPECT_TRUE(env.Open(T::Sign_Page));
    // Once open, the question still comes first and the click is recorded after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"open 0 tip", "clicked SignButton 0"}));
}

TEST_F(PlayWindow, TheTasksRedDotNeedsAClaimableTaskAndTheOpenFeature) {
    bool open = true;
    FunctionGates::Install({.isOpen = [&](ENUM_FUNCTION_UNLOCK, bool) { return open; },
                            .recordClicked = nullptr,
                            .checkMarks = nullptr});
    env.StartFromGrid(playtest::kTwo, 1);
    EXPECT_FALSE(Active("BtnsPanel/AchieveButton/AchieveNew")) << "no daily tasks: no claim waits";

    // The showing asks the daily tasks' hook (the rewards install it).
    const FeatureHooks::Calls saved = FeatureHooks::Installed();
    bool claimWaits = true;
    FeatureHooks::SetTaskMarkQuery([&] { return claimWaits; });
    // Going home closes the play page, so the next start is a new showing that asks the query.
    env.env.manager->ShowWindow(T::Home_Page);
    env.StartFromGrid(playtest::kTwo, 1);
    EXPECT_TRUE(Active("BtnsPanel/AchieveButton/AchieveNew"));
    claimWaits = false;
    Messenger<>::Broadcast<K::PassNewLevel>();  // the feature check asks again
    EXPECT_FALSE(Active("BtnsPanel/AchieveButton/AchieveNew"));
    FeatureHooks::Install(saved);

    // This message turns the dot on without the query, but the gate still has a say.
    Messenger<bool>::Broadcast<K::ShowAchieveNewIcon>(true);
    EXPECT_TRUE(Active("BtnsPanel/AchieveButton/AchieveNew"));
    open = false;
    // The dot is on at this point, so the same message with the feature closed has to switch it
    // off and not merely leave it alone.
    Messenger<bool>::Broadcast<K::ShowAchieveNewIcon>(true);
    EXPECT_FALSE(Active("BtnsPanel/AchieveButton/AchieveNew"));
}

}  // namespace
