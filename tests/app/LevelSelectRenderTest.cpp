// The style list and the level grid as drawn: each level state in its own colour, so the grid
// reads without its numbers, and the next level standing out. The pictures are kept in the
// build folder (level_select_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleWindow.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/select/SelectTestSupport.h"

using namespace engine;
using namespace engine::render;

namespace {

using uipicture::Picture;
using uipicture::Rgb;

Picture Draw(const std::string& name) {
    return uipicture::Draw("level_select_" + name);
}

// A point on the button's tile, clear of its number and icon.
Vector2 TileEdge(const GameObject* go) {
    Vector3 c[4];
    RectTransform::Of(go)->GetWorldCorners(c);
    return {c[0].x + 20, (c[0].y + c[2].y) / 2};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class LevelSelectRenderTest : public ::testing::Test {
protected:
    LevelSelectRenderTest() { s.ui().ShowWindow(UIWindowType::BackGround_Page); }
    GameObject* LevelButton(int level) {
        auto* w = s.ui().GetUIWindow<LevelIndexWindow>(UIWindowType::LevelIndex_Page);
        return w ? w->GetChild(level - 1) : nullptr;
    }

    selecttest::SelectEnv s;
};

TEST_F(LevelSelectRenderTest, EachLevelStateHasItsOwnColour) {
    s.SetAwardInterval(5);
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 30, selecttest::Range(1, 5));
    auto& cat = s.levels();
    cat.gameType = GameType::LineGame;
    cat.playType = PlayType::Normal;
    cat.currentLevelStyle = m->style;
    s.ui().ShowWindow(UIWindowType::LevelIndex_Page);
    s.driver().Frame(2);
    Picture shot = Draw("grid");
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";

    const Rgb finished = shot.At(TileEdge(LevelButton(1)));
    const Rgb next = shot.At(TileEdge(LevelButton(6)));
    const Rgb locked = shot.At(TileEdge(LevelButton(7)));
    const Rgb award = shot.At(TileEdge(LevelButton(10)));
    const Rgb last = shot.At(TileEdge(LevelButton(30)));
    const Rgb states[] = {finished, next, locked, award, last};
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_GT(Distance(states[i], states[j]), 90) << i << " and " << j;
    // The next level in its orange, the finished ones green.
    EXPECT_GT(next[0], 200);
    EXPECT_LT(next[2], 100);
    EXPECT_GT(finished[1], 150);
    EXPECT_LT(finished[0], 120);
}

}  // namespace

namespace {

TEST_F(LevelSelectRenderTest, StyleListDrawsOpenAndClosedStyles) {
    for (int i = 0; i < 6; ++i)
        s.AddStyle(GameType::FillGame, static_cast<LevelStyle>(101 + i), 120, selecttest::Range(1, i * 7));
    dynamic_cast<selecttest::StubLevelManager*>(s.levels().GetLevelIndexManager(LevelStyle::Fill_Level_3))
        ->open = false;
    s.levels().ShowLevelStyleWindow(GameType::FillGame);
    s.driver().Seconds(1);  // the buttons' entrance
    Picture shot = Draw("styles");
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";

    auto* list = s.ui().GetUIWindow<LevelStyleWindow>(UIWindowType::LevelStyle_Page);
    const Rgb open = shot.At(TileEdge(list->GetContentChild(0)));
    const Rgb closed = shot.At(TileEdge(list->GetContentChild(2)));
    // The closed style sits under its shade: darker than any open card.
    EXPECT_LT(closed[0] + closed[1] + closed[2], open[0] + open[1] + open[2] - 120);

    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    s.levels().ShowLevelStyleWindow(GameType::FillGame);
    s.driver().Seconds(1);
    Draw("styles_zh");
    s.driver().Tap(list->GetContentChild(2));
    s.driver().Seconds(0.5);
    Draw("unlock_stage");
}

}  // namespace
