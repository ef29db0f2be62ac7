// The settlement window drawn with the desktop's drawing code after a scripted win of a tally
// level: a finished game screen over the page, its buttons in their colours. The pictures are
// kept in the build folder (settlement_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "backend/sync/ServerGameData.h"
#include "engine/ui/RectTransform.h"
#include "rewards/RegisterRewards.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/play/PlayTestSupport.h"

namespace {

using engine::Vector2;
using uipicture::Picture;
using T = UIWindowType;

Picture Render(const std::string& name) {
    return uipicture::Draw("settlement_" + name);
}

Vector2 CentreOf(const playtest::PlayEnv& env, const std::string& path) {
    engine::Vector3 corners[4];
    engine::RectTransform::Of(env.env.ui.Require(path))->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST(SettlementRender, AfterAScriptedWinTheWindowLooksLikeAFinishedGameScreen) {
    RegisterRewards();
    playtest::PlayEnv env{playtest::Popup::Rewards};
    env.env.manager->ShowWindow(T::BackGround_Page);
    tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins = 1;  // the share tip shows too
    env.StartFromGrid(playtest::kTwo, 1);
    Render("play_page");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
    ASSERT_TRUE(env.Open(T::Settlement_Page));
    env.env.ui.Seconds(1.0);  // the pop-up's opening and the character's entrance are over

    Picture shot = Render("after_win");
    ASSERT_EQ(shot.px.size(), size_t(uipicture::kW) * uipicture::kH * 4);
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
    auto next = shot.At(CentreOf(env, env.Settlement("NextButton")));
    EXPECT_GT(next[1], 150) << "the next button is green";
    EXPECT_LT(next[0], 140);
    auto home = shot.At(CentreOf(env, env.Settlement("HomeButton")));
    EXPECT_GT(home[2], 180) << "the home button is blue";
    auto panel = shot.At(CentreOf(env, env.Settlement("LevelText")) + Vector2(300, 0));
    EXPECT_GT(panel[0] + panel[1] + panel[2], 3 * 220) << "the panel is white";
    auto medal = shot.At(CentreOf(env, env.Settlement("Human")) + Vector2(0, -140));
    EXPECT_GT(medal[0], 200) << "the medal is gold";
    EXPECT_LT(medal[2], 140);
}

TEST(SettlementRender, TheChestOfAFirstAwardSolveIsDrawnInsteadOfTheMedal) {
    RegisterRewards();  // the reward popup drawn last is the rewards' own
    playtest::PlayEnv env{playtest::Popup::Rewards};
    env.env.manager->ShowWindow(T::BackGround_Page);
    for (int l = 1; l < 20; ++l) env.Manager(playtest::kSixty)->SaveFinishedData(l, 0);
    env.StartFromGrid(playtest::kSixty, 20);
    ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
    env.env.ui.Seconds(0.5);
    Picture shot = Render("chest");
    auto chest = shot.At(CentreOf(env, env.Settlement("Box/Body")) + Vector2(-120, 0));
    EXPECT_GT(chest[0], chest[2] + 60) << "brown wood";
    env.env.ui.Seconds(1.5);
    Render("reward");
    EXPECT_TRUE(env.Open(T::Reward_Page));
}

}  // namespace
