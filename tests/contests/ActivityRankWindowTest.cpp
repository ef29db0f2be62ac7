// The contests' entry buttons on home and their rank window, opened the way a player opens it:
// the window's three states with their list rectangle, the claim, a claim of 0 gold, the place
// the reward follows, and a reply without the board after the end.
#include "tests/contests/ContestTestSupport.h"

#include "contests/ActivityButton.h"
#include "contests/ActivityRankWindow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "rewards/GoldManager.h"

namespace {

using namespace contesttest;
using engine::PlayerPrefs;

class ActivityRankWindowTest : public ContestEnv {
protected:
    std::string H(const std::string& child) const { return env.P(UIWindowType::Home_Page, child); }
    // Paths are relative to the window's Panel child, so W("List") stands for "Panel/List" in the
    // rank window, while H starts at the home page itself.
    std::string W(const std::string& child) const {
        return env.P(UIWindowType::ActivityRank_Page, "Panel/" + child);
    }
    // Gives null if there is no such window or it has another type, so the tests assert that the
    // page is open before they use the result.
    ActivityRankWindow* Window() {
        return dynamic_cast<ActivityRankWindow*>(
            UIManager::Instance()->FindWindow(UIWindowType::ActivityRank_Page));
    }
    bool Open(UIWindowType t) { return UIManager::Instance()->GetWindowIsOpen(t); }
    // Taps a home entry and waits for the board's answer.
    void TapEntry(const std::string& name) {
        ASSERT_TRUE(env.driver().Tap(H(name)));
        // The waiting page covers the time until the board's reply is handled. Its closing is the
        // signal for success and failure alike, so the caller still has to check whether the rank
        // window opened.
        ASSERT_TRUE(Until([&] { return !Open(UIWindowType::Loadingwait_Page); }));
        env.driver().Frame(3);
    }
    // The list rectangle as (width, height, y).
    std::array<float, 3> ListRect() {
        auto* rt = env.driver().Require(W("List"))->GetComponent<engine::RectTransform>();
        return {rt->sizeDelta().x, rt->sizeDelta().y, rt->localPosition().y};
    }
    std::string Toast() {
        // A toast window may still be found after it has closed, with its old text in it. Checking
        // that the page is open keeps a past message from being taken for a new one; no toast
        // reads as "".
        auto* toast =
            dynamic_cast<LockPageWindow*>(UIManager::Instance()->FindWindow(UIWindowType::Lock_Page));
        return toast && Open(UIWindowType::Lock_Page) && toast->tipText ? toast->tipText->text() : "";
    }
    // Jumps the device clock on (the end of a contest without waiting for it).
    void Later(double seconds) {
        // Moves the wall clock relative to the current time, in whole milliseconds. No frames run
        // in between, so nothing has reacted to the jump when this returns.
        env.driver().clock().SetUtcMillis(engine::Time::UtcNowMillis() +
                                          static_cast<int64_t>(seconds * 1000));
    }
};

TEST_F(ActivityRankWindowTest, TheHomeEntriesFollowTheContestsAndOpenTheirWindowInItsThreeStates) {
    // The contest starts 30 s from now and ends at 300 s. Run(45) below crosses the start, and
    // Later(400) then lands at about 445 s or a little later, past the end.
    Serve("ActivityConfig", Edition("v1", 30, 300, 900));
    Boot();
    ASSERT_TRUE(Until([&] { return random().HasConfig(); }));
    env.driver().Frame(70);  // the countdowns write once a second
    auto* entry = env.driver().Require(H("Contests/Button_activity"))->GetComponent<ActivityButton>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, ActivityButtonState::Show);
    EXPECT_TRUE(env.driver().IsActive(H("Contests/Button_activity/Time/ToStart")));
    EXPECT_FALSE(env.driver().IsActive(H("Contests/ActivityPlayView")))
        << "only a running contest has a panel";
    EXPECT_NE(env.driver().TextOf(H("Contests/Button_activity/Time/ToStart/Label")), "--");
    ASSERT_TRUE(env.driver().Tap(H("Contests/Button_activity")));
    EXPECT_EQ(Toast(), "The contest is about to begin!");

    // The start message moves home's entry on; a tap opens the running board.
    Serve("ActivityRank", Board(5, 4, 2));
    Run(45);
    // The same button object is checked through the whole test, so the entry has to change its
    // state in place.
    EXPECT_EQ(entry->state, ActivityButtonState::Start);
    EXPECT_TRUE(env.driver().IsActive(H("Contests/Button_activity/Time/ToEnd")));
    // Home's panel of the running contest: the place and the score, and its play button.
    EXPECT_TRUE(env.driver().IsActive(H("Contests/ActivityPlayView")));
    EXPECT_EQ(env.driver().TextOf(H("Contests/ActivityPlayView/Level")), "Level:0");
    EXPECT_TRUE(env.driver().IsActive(H("Contests/ActivityPlayView/PlayButton")));
    EXPECT_FALSE(env.driver().IsActive(H("Contests/ActivityPlayView/PassText")));
    TapEntry("Contests/Button_activity");
    ASSERT_TRUE(Open(UIWindowType::ActivityRank_Page));
    EXPECT_EQ(Window()->state(), ActivityWindowState::GoOn);
    // The list has a different rectangle in each of the three states; the other two are 954 high
    // at -76 with a claim, and 1172 high at -186 without a reward.
    EXPECT_EQ(ListRect(), (std::array<float, 3>{935, 1021, -261}));
    EXPECT_FALSE(env.driver().IsActive(W("ClaimButton")));
    EXPECT_TRUE(env.driver().IsActive(W("GoOnTop")));
    EXPECT_TRUE(env.driver().IsActive(W("PlayButton")));
    EXPECT_EQ(env.driver().TextOf(W("title_Text")), "Master Competition");
    // Closed here so that the later check for an open window proves the second tap, not this one.
    UIManager::Instance()->CloseWindow(UIWindowType::ActivityRank_Page);

    // Over, place 2 by the server: the claim.
    Serve("ActivityRank", Board(5, 2, 2));
    Later(400);
    // Sent by hand right after the clock jump, so the entry changes to its end state at once and
    // no frames have to be run for it.
    Messenger<>::Broadcast<MessageDefines::OnActivityEnd>();
    EXPECT_EQ(entry->state, ActivityButtonState::End);
    TapEntry("Contests/Button_activity");
    ASSERT_TRUE(Open(UIWindowType::ActivityRank_Page));
    EXPECT_EQ(Window()->state(), ActivityWindowState::Finished_Reward);
    EXPECT_EQ(ListRect(), (std::array<float, 3>{935, 954, -76}));
    EXPECT_TRUE(env.driver().IsActive(W("ClaimButton")));
    EXPECT_TRUE(env.driver().IsActive(W("RewardBox")));
    EXPECT_FALSE(env.driver().IsActive(W("PlayButton")));
    EXPECT_EQ(env.driver().TextOf(W("RankBox/Value")), "2");
    EXPECT_EQ(env.driver().TextOf(W("RewardBox/Gold/Item2/Number")), "300") << "place 2: the Three coins";

    // Read before the claim, so that the reward is checked as a difference and the starting
    // balance does not matter.
    const int goldBefore = GoldManager::Instance()->GetGold();
    Serve("ClaimActivityReward", json(300));
    ASSERT_TRUE(env.driver().Tap(W("ClaimButton")));
    ASSERT_TRUE(Until([&] { return !Open(UIWindowType::ActivityRank_Page); }));
    EXPECT_TRUE(Open(UIWindowType::Reward_Page));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), goldBefore + 300);
    // The stored 1 marks the contest as settled, and NeedShowReward turns false with it.
    EXPECT_EQ(PlayerPrefs::GetInt(RandomLevelActivityManager::ACTIVITY_CLOSE), 1);
    EXPECT_FALSE(random().NeedShowReward());
    EXPECT_TRUE(levelstest::Logged("activity_reward", "v1", "300"));
    // Paid once: a second settlement does nothing.
    UIManager::Instance()->CloseWindow(UIWindowType::Reward_Page);
    // The popup was closed just before, so a second payment would show both as an open page and as
    // another 300 gold.
    random().GiveActivityReward(300);
    EXPECT_FALSE(Open(UIWindowType::Reward_Page));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), goldBefore + 300);
}

TEST_F(ActivityRankWindowTest, OutsideEveryBandTheWindowSettlesWithoutPayAndLeavesThePainterAlone) {
    // Start and end both lie in the past, so the contest is already over at start-up. The painter
    // contest gets the same times, which leaves a reward open in both.
    Serve("ActivityConfig", Edition("v1", -300, -20, 900));
    Serve("SP_ActivityConfig", Edition("s1", -300, -20, 900, 4));
    Serve("ActivityRank", Board(12, 11, 1));
    Boot();
    ASSERT_TRUE(Until([&] { return random().HasConfig() && painter().HasConfig(); }));
    // Checked before the window opens. It is false further down without any tap on a claim, so
    // showing the result is itself what settles a contest without a reward.
    EXPECT_TRUE(random().NeedShowReward());
    TapEntry("Contests/Button_activity");
    ASSERT_TRUE(Open(UIWindowType::ActivityRank_Page));
    EXPECT_EQ(Window()->state(), ActivityWindowState::Finished_NoReward);
    EXPECT_EQ(ListRect(), (std::array<float, 3>{935, 1172, -186}));
    EXPECT_FALSE(env.driver().IsActive(W("ClaimButton")));
    EXPECT_FALSE(env.driver().IsActive(W("RewardBox")));
    EXPECT_TRUE(env.driver().IsActive(W("RankBox")));
    EXPECT_FALSE(random().NeedShowReward());
    EXPECT_TRUE(painter().NeedShowReward()) << "the other contest's reward is not touched";
}

TEST_F(ActivityRankWindowTest, TheRewardFollowsTheServersPlaceNotOneReckonedOnTheDevice) {
    Serve("ActivityConfig", Edition("v1", -300, -20, 900));
    // Twelve players ahead by level, yet the server ranks the player 3rd (it ranks by its own
    // record of the final scores).
    Serve("ActivityRank", Board(12, 3, 0));
    Boot();
    ASSERT_TRUE(Until([&] { return random().HasConfig(); }));
    TapEntry("Contests/Button_activity");
    ASSERT_TRUE(Open(UIWindowType::ActivityRank_Page));
    // Twelve others plus the own entry make 13 on the device, while the reply says 3. The state
    // and the place shown below must follow the 3; going by 13 would end in Finished_NoReward and
    // settle the contest without pay.
    EXPECT_EQ(random().GetSelfRank(), 13) << "the merged list puts the own entry last";
    EXPECT_EQ(Window()->state(), ActivityWindowState::Finished_Reward);
    EXPECT_EQ(env.driver().TextOf(W("RankBox/Value")), "3");
    EXPECT_TRUE(random().NeedShowReward()) << "nothing was settled at 0";
}

TEST_F(ActivityRankWindowTest, AClaimOfNoGoldClosesWithoutAPopupAndAFailedOneCanBeRepeated) {
    Serve("ActivityConfig", Edition("v1", -300, -20, 900));
    Serve("ActivityRank", Board(5, 1, 9));
    Boot();
    ASSERT_TRUE(Until([&] { return random().HasConfig(); }));
    TapEntry("Contests/Button_activity");
    ASSERT_EQ(Window()->state(), ActivityWindowState::Finished_Reward);

    // The reply lacks the gold: the toast, nothing settled.
    ASSERT_TRUE(env.driver().Tap(W("ClaimButton")));
    // Waits for the waiting page and not for the rank window, because after a failed claim the
    // rank window stays open for another try.
    ASSERT_TRUE(Until([&] { return !Open(UIWindowType::Loadingwait_Page); }));
    env.driver().Frame(2);
    EXPECT_EQ(Toast(), "Network error, please try again later.");
    EXPECT_TRUE(random().NeedShowReward());
    EXPECT_TRUE(Open(UIWindowType::ActivityRank_Page));

    // A 0 is a complete answer, unlike the missing one above: the contest is settled and the
    // window closes, but there is no popup and no reward entry in the log.
    Serve("ClaimActivityReward", json(0));
    ASSERT_TRUE(env.driver().Tap(W("ClaimButton")));
    ASSERT_TRUE(Until([&] { return !Open(UIWindowType::ActivityRank_Page); }));
    EXPECT_FALSE(Open(UIWindowType::Reward_Page));
    EXPECT_FALSE(random().NeedShowReward());
    EXPECT_FALSE(levelstest::Logged("activity_reward", "v1", "0"));
}

TEST_F(ActivityRankWindowTest, AReplyWithoutTheBoardAfterTheEndSettlesNothingAndTellsThePlayer) {
    Serve("ActivityConfig", Edition("v1", -300, -20, 900));
    Boot();
    ASSERT_TRUE(Until([&] { return random().HasConfig(); }));
    TapEntry("Contests/Button_activity");
    // No board was served for this test. The window must stay closed here, because opening it
    // without a place could settle the contest for nothing.
    EXPECT_FALSE(Open(UIWindowType::ActivityRank_Page));
    EXPECT_EQ(Toast(), "Network error, please try again later.");
    EXPECT_TRUE(random().NeedShowReward());
    // The default of 0 makes a key that was never written count the same as one that holds 0: not
    // settled.
    EXPECT_EQ(PlayerPrefs::GetInt(RandomLevelActivityManager::ACTIVITY_CLOSE, 0), 0);
}

TEST_F(ActivityRankWindowTest, ThePainterEntryShowsItsModeAndOpensThePainterBoard) {
    // The connect mode: one with levels here (a mode without any counts as all finished).
    Serve("SP_ActivityConfig", Edition("s1", -30, 300, 900, static_cast<int>(GameType::LineGame)));
    Serve("SP_ActivityRank", Board(4, 2, 5));
    Boot();
    ASSERT_TRUE(Until([&] { return painter().IsOpen(); }));
    auto* entry = env.driver().Require(H("Contests/Button_SP_activity"))->GetComponent<ActivityButton>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, ActivityButtonState::Start) << "home updated on the painter's change";
    auto* icon = env.driver()
                     .Require(H("Contests/Button_SP_activity/Panel/ImageFrame/Image"))
                     ->GetComponent<engine::Image>();
    ASSERT_TRUE(icon && icon->sprite());
    // The icon shows the mode the contest is played in, so this path goes with the mode passed to
    // Edition above.
    EXPECT_EQ(icon->sprite()->path, "Sprites/SupserPainter/1");

    TapEntry("Contests/Button_SP_activity");
    ASSERT_TRUE(Open(UIWindowType::ActivityRank_Page));
    EXPECT_EQ(Window()->state(), ActivityWindowState::GoOn);
    // Both contests share one window; the painter swaps in its own header and title, and the
    // header of the other contest has to be hidden.
    EXPECT_TRUE(env.driver().IsActive(W("SP_Image_top")));
    EXPECT_FALSE(env.driver().IsActive(W("GoOnTop")));
    EXPECT_EQ(env.driver().TextOf(W("title_Text")), "Super Painter");
}

}  // namespace
