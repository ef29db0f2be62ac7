// The reward popup from its shipped layout, under the UI driver: paying reward strings, the
// double offer and its video, the level box, the one-shot confirm chain and keeping on top.
#include "rewards/RewardWindow.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Random.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/LockPageWindow.h"
#include "levels/tutorial/GuidanceManager.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using engine::LogLevel;
using T = UIWindowType;

// Base of the popup tests. The members are built before the constructor body runs, so the window
// environment in r is already up when the listeners join the bus. The environment starts the
// player with 100 gold and no video ready, which the balances expected below build on.
class RewardWindowTest : public ::testing::Test {
protected:
    RewardWindowTest() {
        heard.Listen();
        Messenger<>::AddListener(MessageDefines::StartPlayNextLevel,
                                 Messenger<>::Callback::Bind([this] { ++nextLevels; }));
    }

    RewardWindow* Open() {
        auto* popup = r.ui().ShowWindow<RewardWindow>(T::Reward_Page);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Turns a path inside the popup into the full path the UI driver looks up.
    std::string P(const std::string& child) const { return r.P(T::Reward_Page, child); }
    bool Shown(const std::string& child) { return r.driver().IsActive(P(child)); }
    std::string Text(const std::string& child) { return r.driver().TextOf(P(child)); }
    bool IsOpen() { return r.ui().GetWindowIsOpen(T::Reward_Page); }
    int Gold() { return GoldManager::Instance()->GetGold(); }
    int Items() { return ItemManager::Instance()->GetItemCount(); }

    rwtest::RewardsEnv r;
    rwtest::WalletBroadcasts heard;
    int nextLevels = 0;
};

TEST_F(RewardWindowTest, ShowingPlaysTheRewardSoundVibratesAndTitlesTheWindow) {
    auto* popup = Open();
    EXPECT_EQ(Text("Panel/Title"), "Congratulations");
    // Hidden with its panel until an offer opens.
    EXPECT_EQ(popup->adBtnText->text(), "x2");
    EXPECT_EQ(rwtest::Played(r.driver().engine(), AudioType::Reward), 1);
    EXPECT_EQ(r.device->vibrations, (std::vector<std::pair<int64_t, int32_t>>{{100, 100}}));
    EXPECT_FALSE(Shown("Panel/DoublePanel"));
    EXPECT_TRUE(Shown("Panel/ConfirmSingleButton"));
}

// What is paid and what is shown are kept apart because they can differ: "gold_-3" shows x-3 but
// pays nothing.
struct StringCase {
    const char* reward;
    int gold, items;    // paid
    const char* shown;  // the picture shown and its count, or "" when neither changed
    bool line;          // a line names the string
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << '"' << c.reward << '"';
}

class RewardStringTest : public RewardWindowTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(RewardStringTest, PaysAtOnceAsTheStringParsesOrNothingWithALine) {
    const StringCase& c = GetParam();
    auto* popup = Open();
    // Leaves just the lines that HandleShow itself writes, not those from opening the window.
    r.env.log.Clear();
    popup->HandleShow(c.reward);
    // The environment's player starts with 100 gold, so the case's gold is added to that.
    EXPECT_EQ(Gold(), 100 + c.gold);
    EXPECT_EQ(Items(), c.items);
    // Names a picture only when exactly one of the two is active. With both or neither showing the
    // result is empty and cannot match a case that expects one.
    const std::string shown = Shown("Panel/Gold") && !Shown("Panel/Item") ? "gold " + Text("Panel/Gold/Text")
                              : Shown("Panel/Item") && !Shown("Panel/Gold") ? "hit " + Text("Panel/Item/Text")
                                                                            : "";
    // The picture is compared for the strings that parse; those that are no reward string carry an
    // empty expectation.
    if (*c.shown) {
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(r.env.log.Contains(LogLevel::Warning, std::string("\"") + c.reward + "\" is no reward string"),
              c.line);
    // Paid without the panel's animation; the panel hears of it on confirm.
    EXPECT_TRUE(heard.gold.empty());
    EXPECT_TRUE(heard.items.empty());
    EXPECT_TRUE(IsOpen());
    // One coin entry is expected for a gold gain and none otherwise: "hit_1" changes the item
    // wallet alone, and a refused count sends nothing.
    EXPECT_EQ(r.transport->Coins(), c.gold > 0 ? std::vector<int>{c.gold} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Strings, RewardStringTest,
    ::testing::Values(StringCase{"gold_5", 5, 0, "gold x5", false},
                      StringCase{"hit_1", 0, 1, "hit x1", false}, StringCase{"Gold_5", 0, 0, "", true},
                      StringCase{"hit_", 0, 0, "", true}, StringCase{"hit_1_2", 0, 0, "", true},
                      StringCase{"x", 0, 0, "", true}, StringCase{"gold_99999999999", 0, 0, "", true},
                      StringCase{"gold_1.5", 0, 0, "", true},
                      // Shown, but the wallet refuses a count below 1.
                      StringCase{"gold_-3", 0, 0, "gold x-3", false}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, and each must
        // be unique. Other characters become underscores and the index is added, so "gold_1.5"
        // turns into gold_1_5_7.
        std::string n = info.param.reward;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n + "_" + std::to_string(info.index);
    });

TEST_F(RewardWindowTest, ConfirmingLetsThePanelShowTheNewBalanceAndCloses) {
    Open()->HandleShow("gold_10");
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_FALSE(IsOpen());
    // The 10 gold were paid silently when the string was handled. The confirm is what broadcasts
    // the new balance, 100 + 10 = 110, with the animation flag set.
    EXPECT_EQ(heard.gold, (std::vector<std::pair<int, bool>>{{110, true}}));
    EXPECT_EQ(rwtest::Played(r.driver().engine(), AudioType::ClickRewardButton), 1);

    Open()->HandleShow("hit_2");
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    // Broadcasts carry the balance, not the change; from an empty item wallet the two are both 2.
    EXPECT_EQ(heard.items, std::vector<int>{2});
    // A popup opened without a first-finish key does not start the next level on confirm.
    EXPECT_EQ(nextLevels, 0);
}

TEST_F(RewardWindowTest, AnEmptyTextClosesThePopup) {
    Open()->HandleShow("");
    EXPECT_FALSE(IsOpen());
}

TEST_F(RewardWindowTest, WithNoVideoReadyTheDoubleOfferStaysHidden) {
    auto* popup = Open();
    // The key goes in before the reward string: it puts the popup in the state in which the string
    // that follows is shown. The other offer tests keep the same order.
    popup->HandleShow("AwardLevelFirstFinishWithAD");
    popup->HandleShow("hit_1");
    EXPECT_FALSE(Shown("Panel/DoublePanel"));
    EXPECT_TRUE(Shown("Panel/ConfirmSingleButton"));
    // The log state is set by the key even though no video is ready and the panel stays hidden.
    EXPECT_EQ(popup->LogState, "double_mission");
}

// One way a video can end; counts tells whether that result pays the reward a second time.
struct VideoCase {
    const char* name;
    AdResult result;
    bool counts;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleOfferTest : public RewardWindowTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DoubleOfferTest, AVideoThatEndsInSuccessPaysTheRewardAgain) {
    const VideoCase& c = GetParam();
    // The video has to be ready before the key and reward are handled, since without one the offer
    // stays hidden.
    r.AdReady(true);
    auto* popup = Open();
    popup->HandleShow("AwardLevelFirstFinishWithAD");
    popup->HandleShow("gold_10");
    EXPECT_TRUE(Shown("Panel/DoublePanel/AdDoubleButton"));
    EXPECT_FALSE(Shown("Panel/ConfirmSingleButton"));
    // The plain confirm comes only after two seconds.
    EXPECT_FALSE(Shown("Panel/DoublePanel/ConfirmButton"));
    // The two waits stand on either side of the two-second delay: 1.9 seconds is too early, and
    // 1.9 + 0.2 = 2.1 is past it.
    r.driver().Seconds(1.9);
    EXPECT_FALSE(Shown("Panel/DoublePanel/ConfirmButton"));
    r.driver().Seconds(0.2);
    EXPECT_TRUE(Shown("Panel/DoublePanel/ConfirmButton"));

    EXPECT_TRUE(r.driver().Tap(P("Panel/DoublePanel/AdDoubleButton")));
    // The whole list is compared, and the environment empties it at the start, so opening the
    // popup and showing the offer must log nothing. The order counts too: the tap on the offer,
    // the attempt, the platform and then the video itself.
    EXPECT_EQ(rwtest::Events(),
              (std::vector<std::string>{"ad_place action double_mission", "watch_video_try action show",
                                        "play_video_platform action double_mission_VENDA_VIDEO_v1",
                                        "watch_video action double_mission"}));
    EXPECT_EQ(r.kit.Shows(), 1u);
    // Every result the facade may pass on, as if the network had ended the show so.
    r.ads().ShowResult(c.result, "VENDA_VIDEO", "v1", "double_mission");

    // The first payment brings 100 to 110 as soon as the string is handled. A counted video adds
    // the same 10 again for 120; the other results leave the balance alone.
    EXPECT_EQ(Gold(), c.counts ? 120 : 110);
    EXPECT_EQ(Text("Panel/Gold/Text"), c.counts ? "x20" : "x10");
    EXPECT_EQ(popup->num, c.counts ? 20 : 10);
    // Once the reward is doubled the offer goes away, so it cannot be taken twice. After a failed,
    // cancelled or clicked result it stays up for another try.
    EXPECT_EQ(Shown("Panel/DoublePanel"), !c.counts);
    // Opening the popup accounts for one vibration, and a successful doubling adds the second.
    EXPECT_EQ(r.device->vibrations.size(), c.counts ? 2u : 1u);
    // The server hears of the doubling as a second change of 10, not as a new total of 20.
    EXPECT_EQ(r.transport->Coins(), c.counts ? (std::vector<int>{10, 10}) : std::vector<int>{10});
    EXPECT_TRUE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Results, DoubleOfferTest,
                         ::testing::Values(VideoCase{"AD_SUCCESS", AdResult::AD_SUCCESS, true},
                                           VideoCase{"AD_Interstitial_SUCCESS",
                                                     AdResult::AD_Interstitial_SUCCESS, true},
                                           VideoCase{"AD_FAILED", AdResult::AD_FAILED, false},
                                           VideoCase{"AD_CANCEL", AdResult::AD_CANCEL, false},
                                           VideoCase{"AD_CLICK", AdResult::AD_CLICK, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardWindowTest, ALevelBoxOfTestGroupThreeShowsFiveGoldAndMultipliesByTen) {
    // The group has to be in the player's record before the popup handles the settlement key,
    // which picks the fixed five gold and the x10 label by it.
    rwtest::SetPlayer(100, 3);
    r.AdReady(true);
    auto* popup = Open();
    popup->HandleShow("OnSettlement");
    EXPECT_EQ(Text("Panel/Gold/Text"), "x5");
    EXPECT_EQ(Text("Panel/DoublePanel/AdDoubleButton/Label"), "x10");
    EXPECT_EQ(Gold(), 105);
    EXPECT_EQ(popup->LogState, "double_reward");

    EXPECT_TRUE(r.driver().Tap(P("Panel/DoublePanel/AdDoubleButton")));
    r.FinishVideo(engine::platform::AdShowOutcome::Reward);
    // Ten times the 5 gold makes 50, of which 5 were paid on showing. The video adds the other 45,
    // so 100 + 5 + 45 = 150.
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(Text("Panel/Gold/Text"), "x50");

    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    // The level box logs this event when it is confirmed; the first-finish reward further down
    // must not.
    EXPECT_EQ(rwtest::Events().back(), "level_reward action show");

    // The same player doubling a first-finish reward gets x2: ten is for the level box only.
    r.AdReady(true);
    popup = Open();
    popup->HandleShow("AwardLevelFirstFinishWithAD");
    popup->HandleShow("gold_10");
    EXPECT_TRUE(r.driver().Tap(P("Panel/DoublePanel/AdDoubleButton")));
    r.FinishVideo(engine::platform::AdShowOutcome::Reward);
    EXPECT_EQ(Text("Panel/Gold/Text"), "x20");
    // From 150, the first-finish reward pays 10 on showing and 10 more after the video, which
    // gives 170.
    EXPECT_EQ(Gold(), 170);
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_NE(rwtest::Events().back(), "level_reward action show");
}

TEST_F(RewardWindowTest, ALevelBoxOfOtherGroupsDrawsFromTheTableAndDoubles) {
    // The checks in the loop hold for whatever is drawn, so no seed is tied to a particular
    // reward.
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        engine::Random::Shared().InitState(seed);
        // Gold and items are put back on each pass, along with the group, so the sum below
        // measures a single draw.
        rwtest::SetPlayer(100, 2);
        ItemManager::Instance()->ClearItem();
        r.AdReady(true);
        auto* popup = Open();
        popup->HandleShow("OnSettlement");
        // Multiplying by 1 rebuilds the reward string from its parsed type and count, so a gold
        // reward of 5 becomes "gold_5" again and can be looked up in the table.
        const std::string drawn = GetRewadString(popup->rewardType, popup->num, 1);
        const auto& table = popup->rewardProbability.rewardConfig;
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == drawn; }))
            << drawn;
        // The draw pays either gold or items, and the wallet it leaves alone adds 0. The sum is
        // therefore the count shown, whichever kind came up.
        EXPECT_EQ(Gold() - 100 + Items(), popup->num);
        EXPECT_EQ(Text("Panel/DoublePanel/AdDoubleButton/Label"), "x2");
        EXPECT_TRUE(popup->isLevelBox);
        // Closes without a confirm, so the next pass opens the popup afresh.
        popup->CloseSelf();
    }
}

TEST_F(RewardWindowTest, TheStepsOfAConfirmRunOnceWhicheverButtonRunsThem) {
    // First finish of a level: the next level starts when the popup is confirmed, once.
    auto* popup = Open();
    // The key stores the step that starts the next level; the reward string after it pays the
    // item. The step waits for the confirm.
    popup->HandleShow("AwardLevelFirstFinish");
    popup->HandleShow("hit_1");
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(Items(), 1);

    // The last level of a style, confirmed through the double panel's button.
    r.AdReady(true);
    popup = Open();
    popup->HandleShow("AwardLevelFirstFinishWithAD");
    popup->HandleShow("hit_1");
    // Waits past the two-second delay, because the double panel's own confirm button is not there
    // to tap before that.
    r.driver().Seconds(2.1);
    EXPECT_TRUE(r.driver().Tap(P("Panel/DoublePanel/ConfirmButton")));
    EXPECT_EQ(nextLevels, 2);

    // Shown again without a key: neither button still holds the step.
    r.AdReady(false);
    Open()->HandleShow("hit_1");
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_EQ(nextLevels, 2);
    // One item for each of the three popups. The last one paid its item but started no level.
    EXPECT_EQ(Items(), 3);
}

TEST_F(RewardWindowTest, AConfirmCallbackMayShowASecondReward) {
    int runs = 0;
    auto* popup = Open();
    popup->HandleShow("gold_20");
    // The key takes a callback along with it. It is given after the reward, which is already paid
    // by then, and runs on the confirm.
    popup->HandleShow("SetActionOnConfirm", [&] {
        ++runs;
        // The new reward is shown from inside the confirm of the first, on the same window. If the
        // popup closed itself after running the callback, the second reward would vanish with it.
        if (auto* again = r.ui().ShowWindow<RewardWindow>(T::Reward_Page)) again->HandleShow("hit_2");
    });
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Text("Panel/Item/Text"), "x2");
    EXPECT_TRUE(Shown("Panel/Item"));
    EXPECT_FALSE(Shown("Panel/Gold"));
    EXPECT_EQ(Gold(), 120);
    EXPECT_EQ(Items(), 2);
    // The first confirm broadcasts the gold alone. The items are in the wallet already, but their
    // broadcast waits for the confirm of the reward that paid them.
    EXPECT_EQ(heard.gold, (std::vector<std::pair<int, bool>>{{120, true}}));

    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    // The second confirm must not run the callback again, or the popup would keep reopening.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(heard.items, std::vector<int>{2});
}

TEST_F(RewardWindowTest, TheTutorialGiftIsRecordedOnTheConfirmOnce) {
    // As the tutorial's gift page shows it: the key first, then one hint item paid at once.
    GuidanceManager::Instance()->FirstEnterSpecificLevelGiveTool = "LevelReward_LineGame_2";
    auto* popup = Open();
    popup->HandleShow("FirstEnterSpecificLevelGiveTool");
    popup->HandleShow("hit_1");
    EXPECT_EQ(Items(), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelReward_LineGame_2")) << "recorded only on the confirm";
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelReward_LineGame_2"), "1");
    EXPECT_TRUE(GuidanceManager::Instance()->FirstEnterSpecificLevelGiveTool.empty());

    // The step went with that confirm: a later gift stays pending through another popup.
    GuidanceManager::Instance()->FirstEnterSpecificLevelGiveTool = "LevelReward_LineGame_4";
    Open()->HandleShow("hit_1");
    EXPECT_TRUE(r.driver().Tap(P("Panel/ConfirmSingleButton")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelReward_LineGame_4"));
    EXPECT_EQ(GuidanceManager::Instance()->FirstEnterSpecificLevelGiveTool, "LevelReward_LineGame_4");
}

TEST_F(RewardWindowTest, TheDoubleButtonWithoutAVideoShowsTheNoAdsToast) {
    r.AdReady(true);
    auto* popup = Open();
    popup->HandleShow("AwardLevelFirstFinishWithAD");
    popup->HandleShow("gold_10");
    // Meanwhile the one video went to another show, and the network has none left.
    r.ads().ShowVideo(nullptr, "");
    r.AdReady(false);
    // Drops the events of the show above, so the list below holds just what the tap logs.
    EventLogger::Instance().ClearRecorded();
    EXPECT_TRUE(r.driver().Tap(P("Panel/DoublePanel/AdDoubleButton")));
    EXPECT_EQ(rwtest::Events(), (std::vector<std::string>{"ad_place action double_mission",
                                                          "watch_video_try action no_ad_has_network"}));
    // The toast is a window of its own, shown as the lock page, and its text is read from there.
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Lock_Page));
    EXPECT_EQ(r.driver().TextOf(r.P(T::Lock_Page, "Panel/Text")),
              "No video available right now, please try again later.");
    // The 10 gold paid on showing stay, and the failed attempt adds nothing.
    EXPECT_EQ(Gold(), 110);
}

TEST_F(RewardWindowTest, ItStaysOnTopOfWindowsShownAfterIt) {
    Open()->HandleShow("gold_1");
    r.ui().ShowWindow(T::Sure_Page);
    // Two views of the same rule: the popup draws deeper than the window shown after it, and it is
    // the last entry in the pop-up queue.
    EXPECT_GT(r.env.DepthOf(T::Reward_Page), r.env.DepthOf(T::Sure_Page));
    EXPECT_EQ(r.ui().Queue(UIWindowStyle::PopUpWindow).back()->windowType, T::Reward_Page);
}

TEST_F(RewardWindowTest, MultiplyingPastTheCountRangeChangesNothing) {
    auto* popup = Open();
    // This count is 2 to the power of 30. Doubled it would be 2147483648, one more than a 32-bit
    // int can hold.
    popup->HandleShow("gold_1073741824");
    r.env.log.Clear();
    popup->SetDoubleReward();
    // The refused doubling must leave both the count and the text as they were, not a wrapped
    // negative number.
    EXPECT_EQ(popup->num, 1073741824);
    EXPECT_EQ(Text("Panel/Gold/Text"), "x1073741824");
    EXPECT_TRUE(r.env.log.Contains(LogLevel::Error, "does not fit a 32-bit count"));
    // The refusal does not leave the popup stuck: a new reward replaces the old one and multiplies
    // as usual, 3 x 10 = 30.
    popup->HandleShow("gold_3");
    popup->SetTenReward();
    EXPECT_EQ(Text("Panel/Gold/Text"), "x30");
}

TEST(RewardStrings, BuildingMultipliesAndRefusesWhatOverflows) {
    testsupport::LogCapture log;
    EXPECT_EQ(GetRewadString(RewardItemType::tipItem, 3, 2), "hit_6");
    EXPECT_EQ(GetDoubleRewadString(RewardItemType::gold, 15), "gold_30");
    EXPECT_EQ(GetRewadString(RewardItemType::None, 3, 2), "");
    // An empty string is the answer both for a reward without a type and for a product that does
    // not fit.
    EXPECT_EQ(GetRewadString(RewardItemType::gold, INT_MAX, 2), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not fit a 32-bit count"));
    EXPECT_EQ(GetRewardInfo("gold_-7"), (RewardInfo{RewardItemType::gold, -7}));
    // The largest int still parses and one more does not. Like the string with a space in it, that
    // gives a default RewardInfo rather than a clamped or partly read count.
    EXPECT_EQ(GetRewardInfo("hit_2147483647"), (RewardInfo{RewardItemType::tipItem, INT_MAX}));
    EXPECT_EQ(GetRewardInfo("hit_2147483648"), RewardInfo{});
    EXPECT_EQ(GetRewardInfo("hit_ 1"), RewardInfo{});
}

// The popup shows the item's own picture, not a drawn stand-in; the look is kept in the build
// folder for a person to see.
TEST_F(RewardWindowTest, TheRewardShowsTheItemsPicture) {
    const struct {
        const char* reward;
        const char* child;
        const char* picture;
    } cases[] = {{"gold_5", "Panel/Gold", "Sprites/Icons/gold"},
                 {"hit_1", "Panel/Item", "Sprites/Icons/hint"}};
    auto* popup = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        popup->HandleShow(c.reward);
        ASSERT_TRUE(Shown(c.child));
        const engine::SpritePtr& sprite = r.driver().Get<engine::Image>(P(c.child))->sprite();
        // These stop the test rather than just mark it failed, since the lines after them read
        // through both pointers.
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr) << "a picture, not a drawn shape";
        // A search from the back that may start only at position 0 is a test for a prefix, so the
        // file extension is left open.
        EXPECT_EQ(sprite->texture->path.rfind(c.picture, 0), 0u) << sprite->texture->path;
        // Runs a frame after the reward changed, before the window is drawn.
        r.driver().Frame();
        auto painter = engine::render::Painter::CreateOffscreen(540, 960);
        painter->Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(*painter, engine::render::Letterbox::Fit(540, 960));
        // The reward string is part of the file name, so the two pictures do not overwrite each
        // other.
        painter->SavePng(std::string(GAME_BINARY_DIR) + "/reward_popup_" + c.reward + ".png");
    }
}

}  // namespace
