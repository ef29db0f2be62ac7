// The home window and the continue popup as drawn, in English and in simplified Chinese: not
// blank, the game-type cards in their own light colour on the background, the last-played
// badge in its orange. The pictures are kept in the build folder (home_*.png) for a person to
// look at.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/catalogue/LastPlayInfo.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/home/StartWindow.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/home/HomeTestSupport.h"

using namespace engine;
using namespace engine::render;

namespace {

using uipicture::Picture;
using uipicture::Rgb;

Picture Draw(const std::string& name) {
    return uipicture::Draw("home_" + name);
}

Vector2 Center(const GameObject* go) {
    Vector3 c[4];
    RectTransform::Of(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class HomeRenderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HomeRenderTest, HomeAndContinuePopupAreDrawn) {
    StartWindow::isFirstShow() = true;
    hometest::HomeEnv env({{"Line_Style_1", 7}},
                          LastPlayInfo{GameType::LineGame, LevelStyle::Line_Style_1, 8}.ToJson());
    LanguagesController::Instance()->ChangeLanguage(GetParam());
    GameWindowBeginningQueuer::Instance();
    env.ui().ShowWindow(UIWindowType::BackGround_Page);
    auto* home = env.ui().ShowWindow<StartWindow>(UIWindowType::Home_Page);
    ASSERT_NE(home, nullptr);
    env.driver().Frame(2);
    const std::string lang = GetParam();
    // The continue popup comes one frame after home.
    ASSERT_TRUE(env.ui().GetWindowIsOpen(UIWindowType::LastPlay_Page));
    EXPECT_GT(Draw(lang + "_continue").DistinctColours(), 8u) << "not a blank picture";
    env.ui().CloseWindow(UIWindowType::LastPlay_Page);
    env.driver().Frame(2);

    Picture shot = Draw(lang);
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
    auto* line = home->GetGameButton(GameType::LineGame);
    ASSERT_NE(line, nullptr);
    // The card is white on the cream background; its badge orange.
    const Rgb card = shot.At(Center(line->_name->gameObject()) + Vector2{0, -100});
    EXPECT_GT(card[0] + card[1] + card[2], 3 * 235);
    const Rgb badge = shot.At(Center(line->_lastPlay.Get()) + Vector2{-110, 0});
    EXPECT_GT(badge[0], 200);
    EXPECT_LT(badge[2], 120);
    LanguagesController::Instance()->ChangeLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeRenderTest, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
