// The settlement window after a scripted win of a tally level: what it offers by play type, the
// chest of a first solve of an award level and the reward popup's keys after it, the share
// reward, and the next and home buttons. The popup is the test's stand-in; what the rewards' own
// popup pays is tested with it in tests/app/SettlementRewardTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/sync/ServerGameData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/l10n/LanguagesController.h"
#include "tests/levels/play/PlayTestSupport.h"

namespace {

using K = MessageDefines;
using T = UIWindowType;
using engine::LogLevel;
using playtest::PlayEnv;

using levelstest::Logged;
using Keys = std::vector<std::string>;

// Each test gets its own PlayEnv, so the levels one test saves and the windows it opens do not
// decide what the next one sees. The helpers put the progress record and the award interval in
// place, play to a win, and read the window that follows.
class SettlementPage : public ::testing::Test {
protected:
    // Changes one field in a copy of the server's data and hands the whole copy back, so the other
    // settings keep their values.
    void SetInterval(int interval) {
        auto* server = tarvolen::ServerGameData::Instance();
        Game_Data d = server->data();
        d.AwardLevelInterval = interval;
        server->SetData(d);
    }
    // Levels 1 to `upTo` of the style solved before.
    void Finished(LevelStyle style, int upTo) {
        // Nothing is saved for 0. The grid starts only finished levels and the next one, so a test
        // that wants to play 20 calls this with 19 first.
        for (int l = 1; l <= upTo; ++l) env.Manager(style)->SaveFinishedData(l, 0);
    }
    // Starts the level from the grid and wins it with taps on the board.
    void Win(LevelStyle style, int level) {
        // An ASSERT that fails in here ends this helper, not the test that called it, so callers
        // still check what the window shows.
        env.StartFromGrid(style, level);
        ASSERT_TRUE(env.Open(T::FillBlock_Play_Page));
        // The sixty-level style is solved by one tap at any level; other styles need two taps on
        // level 1 and one after it. So Win(kTwo, 1) taps twice and Win(kSixty, 20) once.
        const int taps = style == playtest::kSixty ? 1 : (level == 1 ? 2 : 1);
        for (int i = 0; i < taps; ++i) ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
        ASSERT_TRUE(env.Open(T::Settlement_Page));
    }
    bool Active(const std::string& child) { return env.env.ui.IsActive(env.Settlement(child)); }
    bool Pressable(const std::string& child) { return env.env.ui.IsInteractable(env.Settlement(child)); }
    // Both halves count: a box shown together with the human picture is no chest. A false result
    // therefore does not prove the human picture is visible, and tests that care check "Human" as
    // well.
    bool ChestShown() { return Active("Box") && !Active("Human"); }
    // Next, home and share take presses (also while hidden).
    bool ButtonsPressable() {
        // Reads the window's own button fields instead of asking the driver, which is why hidden
        // buttons count too. Without a window the answer is false, and one blocked button is
        // enough for false.
        auto* w = env.Settle();
        return w && w->nextButton->interactable() && w->homeButton->interactable() &&
               w->shareButton->interactable();
    }
    PlayEnv env;
};

// ---------------------------------------------------------------- normal play

struct AwardCase {
    const char* name;
    int interval;
    int level;    // of the sixty-level style
    bool replay;  // solved before
    bool next;    // next offered
    bool chest;
    bool withAD;  // the reward popup's key is the "WithAD" one
};

// Each case in a game of its own.
TEST(SettlementAward, AfterAWinItOffersNextAndHomeAndOnAFirstAwardSolveTheChestThenTheReward) {
    // A chest needs a first solve and a level that the interval divides: 20 % 20, 60 % 20, 7 % -1
    // and 40 % -20 are all 0, while 7 % 20 is 7. Interval 0 has to be ruled out before the
    // remainder is taken, since dividing by zero is undefined. Level 60 is the last, so it has no
    // next level and takes the other reward key.
    const AwardCase cases[] = {
        {"plain level", 20, 7, false, true, false, false},
        {"first solve of 20", 20, 20, false, true, true, false},
        {"replay of 20", 20, 20, true, true, false, false},
        {"first solve of the last", 20, 60, false, false, true, true},
        {"interval 0", 0, 7, false, true, false, false},
        {"interval -1", -1, 7, false, true, true, false},
        {"interval -20: a remainder test", -20, 40, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop because the rows contradict each other: "first solve of 20" needs
        // level 20 unsolved, and the row after it needs it solved. One fixture object would carry
        // the record from row to row.
        PlayEnv e;
        auto* server = tarvolen::ServerGameData::Instance();
        Game_Data d = server->data();
        d.AwardLevelInterval = c.interval;
        server->SetData(d);
        // A first solve of 20 saves 1 to 19, which makes 20 the next level and so playable. The
        // replay row saves 20 as well.
        for (int l = 1; l <= (c.replay ? c.level : c.level - 1); ++l)
            e.Manager(playtest::kSixty)->SaveFinishedData(l, 0);

        e.StartFromGrid(playtest::kSixty, c.level);
        ASSERT_TRUE(e.env.ui.Tap(e.Page("Board/Plus")));
        ASSERT_TRUE(e.Open(T::Settlement_Page));
        // The catalogue stored the win after the window had read the record.
        EXPECT_TRUE(e.Manager(playtest::kSixty)->GetFinishedDict().ContainsKey(c.level));
        auto& ui = e.env.ui;
        EXPECT_EQ(ui.TextOf(e.Settlement("LevelText")), "Level " + std::to_string(c.level));
        EXPECT_EQ(ui.IsActive(e.Settlement("NextButton")), c.next);
        EXPECT_TRUE(ui.IsActive(e.Settlement("HomeButton")));
        EXPECT_FALSE(ui.IsActive(e.Settlement("BackTaskButton")));
        const bool chest = ui.IsActive(e.Settlement("Box")) && !ui.IsActive(e.Settlement("Human"));
        EXPECT_EQ(chest, c.chest);
        // Home and share refuse presses exactly as long as a chest is pending, so the player
        // cannot leave before the reward comes. The same two buttons are checked again once it is
        // open.
        EXPECT_EQ(ui.IsInteractable(e.Settlement("HomeButton")), !c.chest);
        EXPECT_EQ(ui.IsInteractable(e.Settlement("ShareButton")), !c.chest);
        EXPECT_EQ(e.Settle()->IsChestPending(), c.chest);
        if (!c.chest) {
            EXPECT_TRUE(ui.IsActive(e.Settlement("Human")));
            // Long enough to outlast both the chest's 1.6 s and the half second its fallback waits
            // after that, so a reward that came late by either way would be caught here.
            ui.Seconds(2.5);
            EXPECT_FALSE(e.Open(T::Reward_Page));
            EXPECT_TRUE(PlayEnv::RewardKeys().empty());
            continue;
        }
        // The sound belongs to a frame inside the animation, not to its start: none at 0 s,
        // exactly one by 1.0 s, and the reward still closed then.
        EXPECT_EQ(e.Sounds(AudioType::OpenBox), 0);
        ui.Seconds(1.0);
        EXPECT_EQ(e.Sounds(AudioType::OpenBox), 1) << "on the chest's sound frame";
        EXPECT_FALSE(e.Open(T::Reward_Page));
        ui.Seconds(0.65);  // the chest's 1.6 s are over
        // Now 1.65 s have passed: after the end of the chest at 1.6 s but well before the fallback
        // at about 2.1 s. The reward seen here must come from the animation's end event.
        ASSERT_TRUE(e.Open(T::Reward_Page));
        // The award's key (the last level's one offers the double by video), then the hint item.
        const Keys shown{c.withAD ? "AwardLevelFirstFinishWithAD" : "AwardLevelFirstFinish", "hit_1"};
        EXPECT_EQ(PlayEnv::RewardKeys(), shown);
        EXPECT_FALSE(e.Settle()->IsChestPending());
        EXPECT_TRUE(ui.IsInteractable(e.Settlement("HomeButton")));
        EXPECT_TRUE(ui.IsInteractable(e.Settlement("ShareButton")));
        // The fallback does not award a second time.
        ui.Seconds(1.0);
        // By 2.65 s the fallback's moment has passed as well. The list still holds the same two
        // keys, so the award was paid once.
        EXPECT_EQ(PlayEnv::RewardKeys(), shown);
    }
}

// The reward normally waits for the animation's end event. This covers the fallback that pays it
// and frees the buttons when that event never comes, without which the player would be stuck on
// the page.
TEST_F(SettlementPage, AChestWithoutItsEndEventFreesTheButtonsAfterItsLengthAndHalfASecond) {
    SetInterval(20);
    Finished(playtest::kSixty, 19);
    // Win() is not used here because the controller has to be swapped between starting the level
    // and the winning tap, which sets the chest going.
    env.StartFromGrid(playtest::kSixty, 20);
    // The chest's animation as a layout that forgot the event would play it.
    engine::Animator* box = env.Settle()->boxAnimator.Get();
    ASSERT_NE(box, nullptr);
    // Neither state carries an event, and the chest's state lasts 1.0 s, which puts the fallback
    // at 1.0 + 0.5 = 1.5 s.
    box->SetController(engine::AnimatorController::FromJson(
        nlohmann::ordered_json::parse(R"({"states":[{"name":"closed","length":1,"loop":true},
                                                    {"name":"xiangzi3","length":1.0}]})"),
        "test/NoEndEvent"));
    ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
    ASSERT_TRUE(ChestShown());
    // The two waits stand on either side of 1.5 s: at 1.45 s all is still held back, at 1.55 s the
    // buttons are free and the reward is open.
    env.env.ui.Seconds(1.45);
    EXPECT_FALSE(ButtonsPressable());
    EXPECT_FALSE(env.Open(T::Reward_Page));
    env.env.ui.Seconds(0.1);
    EXPECT_TRUE(ButtonsPressable());
    EXPECT_TRUE(env.Open(T::Reward_Page));
    // The warning shows that the fallback did the work and not an end event.
    EXPECT_TRUE(env.env.log.Contains(LogLevel::Warning, "the chest animation raised no end event"));
}

TEST_F(SettlementPage, ANewShowingForgetsAChestStillPlaying) {
    SetInterval(20);
    Finished(playtest::kSixty, 19);
    Win(playtest::kSixty, 20);
    ASSERT_TRUE(ChestShown());
    // Replayed at once: the second showing is a replay of 20.
    env.env.manager->CloseAllPopUpWindow();
    // The first win stored level 20, so the grid starts it as a finished level and this win earns
    // no chest. What remains to go wrong is the first chest, closed in the middle of its
    // animation.
    Win(playtest::kSixty, 20);
    EXPECT_FALSE(ChestShown());
    EXPECT_TRUE(ButtonsPressable());
    // Any end event or fallback left over from the first showing would fall due within these 2.5 s
    // and open a reward nobody earned.
    env.env.ui.Seconds(2.5);
    EXPECT_FALSE(env.Open(T::Reward_Page));
}

TEST_F(SettlementPage, NextStartsTheFollowingLevelAndHomeLeavesNormalPlay) {
    Win(playtest::kSixty, 1);
    // Next goes straight on to level 2 without a stop at the grid: the settlement window closes
    // and the play page shows a board at its start, "0/1".
    env.env.ui.Tap(env.Settlement("NextButton"));
    EXPECT_FALSE(env.Open(T::Settlement_Page));
    EXPECT_TRUE(env.Open(T::FillBlock_Play_Page));
    EXPECT_EQ(env.env.ui.TextOf(env.Page("TopBar/Title")), "Level 2");
    EXPECT_EQ(env.env.ui.TextOf(env.Page("Board/Label")), "0/1");
    EXPECT_EQ(env.Sounds(AudioType::ClikcButton), 1);

    ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
    ASSERT_TRUE(env.Open(T::Settlement_Page));
    EXPECT_EQ(env.env.ui.TextOf(env.Settlement("LevelText")), "Level 2");
    env.env.ui.Tap(env.Settlement("HomeButton"));
    EXPECT_TRUE(env.Open(T::Home_Page));
    EXPECT_FALSE(env.Open(T::FillBlock_Play_Page));
    EXPECT_FALSE(env.Open(T::Settlement_Page));
    // Going home also clears the play type, so what is opened afterwards does not take itself for
    // normal play.
    EXPECT_EQ(env.cat().playType, PlayType::None);
    // One click for next and one for home; the tap on the board between them adds none.
    EXPECT_EQ(env.Sounds(AudioType::ClikcButton), 2);
}

TEST_F(SettlementPage, WithoutALevelManagerOnlyHomeAndShareAreOffered) {
    env.cat().playType = PlayType::Normal;
    env.cat().currentLevelStyle = LevelStyle::Fill_Level_9;
    // Shown directly, since a style without a manager has no level to win. The log names the style
    // by its enum value, 109.
    env.env.manager->ShowWindow(T::Settlement_Page);
    EXPECT_TRUE(env.env.log.Contains(LogLevel::Error,
                                     "SettlementWindow: no level manager for the current style 109"));
    // The next button and the level text both depend on the manager. They are hidden, and the
    // window still opens with a way out.
    EXPECT_FALSE(Active("NextButton"));
    EXPECT_FALSE(Active("LevelText"));
    EXPECT_TRUE(Active("HomeButton"));
    EXPECT_TRUE(Pressable("HomeButton"));
    EXPECT_TRUE(Active("ShareButton"));
    EXPECT_FALSE(ChestShown());
}

// ---------------------------------------------------------------- other roads

struct RoadCase {
    // One row for each play type tried outside normal play; only Task brings the button back to
    // the tasks.
    PlayType play;
    bool backTask;
};

TEST_F(SettlementPage, TaskPlayOffersTheTasksAndNoChestAndTheOtherRoadsOnlyHomeAndShare) {
    SetInterval(20);
    for (const RoadCase c : {RoadCase{PlayType::Task, true}, RoadCase{PlayType::Activity, false},
                             RoadCase{PlayType::Challenge, false}, RoadCase{PlayType::None, false}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        env.cat().currentLevelStyle = playtest::kSixty;
        // With interval 20 this level would earn a chest in normal play, so its absence below is
        // due to the play type alone.
        env.Manager(playtest::kSixty)->currentLevel = 20;  // an award level, never solved
        // Set before the window is shown, because the showing decides which buttons are offered.
        env.cat().playType = c.play;
        env.env.manager->ShowWindow(T::Settlement_Page);
        EXPECT_EQ(Active("BackTaskButton"), c.backTask);
        EXPECT_FALSE(Active("NextButton"));
        EXPECT_FALSE(Active("LevelText"));
        EXPECT_TRUE(Active("HomeButton"));
        EXPECT_TRUE(Active("ShareButton"));
        EXPECT_FALSE(ChestShown());
        EXPECT_TRUE(Active("Human"));
        EXPECT_TRUE(ButtonsPressable());
        // All rows share one environment, so the window is closed to make the next row a new
        // showing.
        env.env.manager->CloseAllPopUpWindow();
    }
    // The loop ended on None, so task play is set again before its button is tried. That button
    // leads home with the achievement page open as well.
    env.cat().playType = PlayType::Task;
    env.env.manager->ShowWindow(T::Settlement_Page);
    env.env.ui.Tap(env.Settlement("BackTaskButton"));
    EXPECT_TRUE(env.Open(T::Home_Page));
    EXPECT_TRUE(env.Open(T::Achievement_Page));
    EXPECT_FALSE(env.Open(T::Settlement_Page));
}

// ---------------------------------------------------------------- sharing

struct TipCase {
    // What one language should show: the name of the tip's picture and its height. Both Chinese
    // variants share one picture, and the Russian and Korean ones sit lower, at -75 instead of
    // -55.
    LanguageType language;
    const char* sprite;
    float y;
};

TEST_F(SettlementPage, TheShareTipShowsTodaysOpenRewardInTheLanguagesPicture) {
    // 1 means today's share reward is still to be had, 0 that it is taken; the tip follows this
    // value at each showing.
    tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins = 1;
    const TipCase cases[] = {
        {LanguageType::English, "_1E", -55},
        {LanguageType::ChineseSimplified, "_2C", -55},
        {LanguageType::ChineseTraditional, "_2C", -55},
        {LanguageType::Japanese, "_3J", -55},
        {LanguageType::Russian, "_4R", -75},
        {LanguageType::Korean, "_5K", -75},
    };
    env.env.manager->GetUIWindow(T::Settlement_Page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        LanguagesController::Instance()->ChangeLanguage(
            std::string(engine::EnumName(kLanguageTypeTable, c.language)));
        env.env.manager->ShowWindow(T::Settlement_Page);
        const std::string tip = env.Settlement("ShareButton/ShareTip");
        ASSERT_TRUE(env.env.ui.IsActive(tip));
        auto* image = env.env.ui.Get<engine::Image>(tip);
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(image->sprite()->name, c.sprite);
        EXPECT_EQ(env.env.ui.Get<engine::RectTransform>(tip)->anchoredPosition(), engine::Vector2(0, c.y));
        // The tip takes the size of its picture, so pictures of different sizes are not stretched
        // into one frame.
        EXPECT_EQ(env.env.ui.Get<engine::RectTransform>(tip)->sizeDelta(), image->sprite()->size);
        env.env.manager->CloseAllPopUpWindow();
    }
    tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins = 0;
    env.env.manager->ShowWindow(T::Settlement_Page);
    EXPECT_FALSE(env.env.ui.IsActive(env.Settlement("ShareButton/ShareTip")));
}

TEST_F(SettlementPage, ASuccessfulSharePaysOneHintOnceADayAndTellsTheServer) {
    tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins = 1;
    Win(playtest::kTwo, 1);
    ASSERT_TRUE(Active("ShareButton/ShareTip"));
    env.env.ui.Tap(env.Settlement("ShareButton"));
    // The tap only asks the device to share. Nothing is paid until the success handler below is
    // called.
    ASSERT_EQ(env.device->shares.size(), 1u);
    EXPECT_TRUE(Logged("share_app", "action", "show"));

    // Counted before the handler runs, so messages sent while playing and winning do not disturb
    // the comparison.
    const size_t sentBefore = env.catalogue.transport->sent.size();
    // The test calls the registered handler itself, in place of the device reporting a finished
    // share.
    const auto& success = tarvolen::QuonDeviceCommonInfoFetcher::ShareSuccessHandler();
    ASSERT_TRUE(success) << "the level flow registers the share reward";
    success();
    EXPECT_EQ(PlayEnv::RewardKeys(), Keys{"hit_1"});
    EXPECT_TRUE(env.Open(T::Reward_Page));
    // Paying sets the value to 0, which hides the tip at once in the open window and blocks a
    // second payment.
    EXPECT_EQ(tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins, 0);
    EXPECT_FALSE(Active("ShareButton/ShareTip"));
    EXPECT_TRUE(Logged("share_reward", "action", "show"));
    env.env.ui.Frame();
    ASSERT_EQ(env.catalogue.transport->sent.size(), sentBefore + 1);
    EXPECT_NE(env.catalogue.transport->sent.back().body.find("\"share\""), std::string::npos);

    // The handler stays registered, so it can run again. It now finds 0 and the key list keeps its
    // single hint.
    success();  // a second share the same day
    EXPECT_EQ(PlayEnv::RewardKeys(), Keys{"hit_1"});
    EXPECT_EQ(env.catalogue.transport->sent.size(), sentBefore + 1);
}

}  // namespace
