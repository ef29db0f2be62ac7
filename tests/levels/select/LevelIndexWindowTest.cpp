// The level grid from its shipped layout: one button per level in its state's look, taps that
// start only finished levels and the next one, buttons reused from one showing to the next,
// the scroll to the next level's row, and the way back to the style list.
#include "levels/select/LevelIndexWindow.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "levels/select/LevelIndexButton.h"
#include "tests/levels/select/SelectTestSupport.h"

namespace {

using selecttest::Range;
using selecttest::StubLevelManager;
using T = UIWindowType;

class LevelIndexWindowTest : public ::testing::Test {
protected:
    // Opens the grid on `m` as the level flow does: normal play, the style selected.
    LevelIndexWindow* Open(StubLevelManager* m) {
        auto& cat = s.levels();
        cat.gameType = GameType::LineGame;
        cat.playType = PlayType::Normal;
        cat.currentLevelStyle = m->style;
        auto* w = s.ui().ShowWindow<LevelIndexWindow>(T::LevelIndex_Page);
        EXPECT_NE(w, nullptr);
        s.driver().Frame();  // laid out and scrolled at the end of the frame
        return w;
    }
    LevelIndexButton* Button(int level) {
        auto* w = s.ui().GetUIWindow<LevelIndexWindow>(T::LevelIndex_Page);
        engine::GameObject* child = w ? w->GetChild(level - 1) : nullptr;
        return child ? child->GetComponent<LevelIndexButton>() : nullptr;
    }
    // The look shown, as one letter: n next, f finished, l locked, a award, z last; "?" for none
    // or several; then '#' when a number is shown.
    std::string Look(int level) {
        LevelIndexButton* b = Button(level);
        if (!b) return "missing";
        std::string look;
        const std::pair<char, engine::GameObject*> looks[] = {
            {'n', b->toFinish_Image.Get()}, {'f', b->finished_Image.Get()},  {'l', b->locked_Image.Get()},
            {'a', b->award_Image.Get()},    {'z', b->lastLevel_Image.Get()},
        };
        for (auto [letter, go] : looks)
            if (go->activeSelf()) look += letter;
        if (look.size() != 1) look = "?";
        if (b->indexText_99->gameObject()->activeSelf() || b->indexText_999->gameObject()->activeSelf())
            look += '#';
        return look;
    }

    selecttest::SelectEnv s;
};

TEST_F(LevelIndexWindowTest, EachLevelShowsItsStateAndOnlyPlayableOnesStart) {
    s.SetAwardInterval(5);
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 30, Range(1, 4));
    Open(m);
    const std::pair<int, const char*> looks[] = {
        {1, "f#"}, {4, "f#"}, {5, "a"}, {6, "l"}, {10, "a"}, {29, "l"}, {30, "z"},
    };
    for (auto [level, look] : looks) EXPECT_EQ(Look(level), look) << "level " << level;
    EXPECT_EQ(s.driver().TextOf(s.P(T::LevelIndex_Page, "Header/Title")), "Novice");

    // Only the finished ones and the next take a tap (the catalogue would refuse the others too).
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(Button(level)->indexButton->onClick().listenerCount(), level <= 5 ? 1 : 0)
            << "level " << level;
    // The award level to play now stands out from the award levels further on.
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(Button(level)->nextHalo->activeSelf(), level == 5) << "level " << level;
    // Locked, an award level further on: nothing. The next level (an award one) and a finished one start.
    for (int level : {6, 10}) EXPECT_TRUE(s.driver().Tap(Button(level)->gameObject())) << level;
    EXPECT_TRUE(m->started.empty());
    for (int level : {5, 2}) EXPECT_TRUE(s.driver().Tap(Button(level)->gameObject())) << level;
    EXPECT_EQ(m->started, (std::vector<int>{5, 2}));
}

TEST_F(LevelIndexWindowTest, TheNextLevelIsDrawnApartFromEveryOtherState) {
    s.SetAwardInterval(5);
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 30, Range(1, 2));
    Open(m);
    EXPECT_EQ(Look(3), "n#");
    // Each look's own colour: the state reads without its number.
    auto tile = [](engine::GameObject* look) {
        return look->Find("Tile")->GetComponent<engine::Image>()->color();
    };
    LevelIndexButton* b = Button(3);
    const engine::Color colours[] = {tile(b->toFinish_Image.Get()), tile(b->finished_Image.Get()),
                                     tile(b->locked_Image.Get()), tile(b->award_Image.Get()),
                                     tile(b->lastLevel_Image.Get())};
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(colours[i], colours[j]) << i << " and " << j;
}

TEST_F(LevelIndexWindowTest, ReopeningReusesTheButtonsAndHidesTheSurplus) {
    auto* big = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 30);
    auto* small = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_2, 12, Range(1, 12));
    auto* w = Open(big);
    auto* root = w->buttonRoot.Get();
    ASSERT_EQ(root->ChildCount(), 30);
    const engine::GameObject* first = root->GetChild(0);
    const engine::GameObject* last = root->GetChild(29);

    Open(small);
    EXPECT_EQ(root->ChildCount(), 30);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(root->GetChild(i)->activeSelf(), i < 12) << "child " << i;
    EXPECT_EQ(Look(12), "f#");
    EXPECT_EQ(s.driver().TextOf(s.P(T::LevelIndex_Page, "Header/Title")), "Ordinary");

    // A level solved since: shown finished at the next showing, with the same buttons.
    big->Finish({1});
    Open(big);
    EXPECT_EQ(root->ChildCount(), 30);
    EXPECT_EQ(root->GetChild(0), first);
    EXPECT_EQ(root->GetChild(29), last);
    EXPECT_TRUE(root->GetChild(29)->activeSelf());
    EXPECT_EQ(Look(1), "f#");
    EXPECT_EQ(Look(2), "n#");
}

TEST_F(LevelIndexWindowTest, NumbersFrom100OnUseTheWideText) {
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 120, Range(1, 119));
    Open(m);
    LevelIndexButton* b99 = Button(99);
    LevelIndexButton* b100 = Button(100);
    EXPECT_TRUE(b99->indexText_99->gameObject()->activeSelf());
    EXPECT_FALSE(b99->indexText_999->gameObject()->activeSelf());
    EXPECT_EQ(b99->indexText_99->text(), "99");
    EXPECT_FALSE(b100->indexText_99->gameObject()->activeSelf());
    EXPECT_TRUE(b100->indexText_999->gameObject()->activeSelf());
    EXPECT_EQ(b100->indexText_999->text(), "100");
}

TEST_F(LevelIndexWindowTest, TheGridScrollsToTheNextLevelsRow) {
    struct Case {
        int finished;
        float position;
    };
    const Case cases[] = {{0, 1}, {52, 1 - 7.0f / 33}, {180, 0}};
    for (const auto& c : cases) {
        auto* m = s.AddStyle(GameType::LineGame, static_cast<LevelStyle>(1 + (&c - cases)), 200,
                             Range(1, c.finished));
        Open(m);
        EXPECT_NEAR(s.driver().ScrollPosition(s.P(T::LevelIndex_Page, "Scroll View")).y, c.position, 1e-3)
            << c.finished << " finished";
    }
}

TEST_F(LevelIndexWindowTest, ReturnButtonAndBackKeyGoToTheStyleList) {
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 10);
    Open(m);
    EXPECT_TRUE(s.driver().Tap(s.P(T::LevelIndex_Page, "Header/ReturnButton")));
    EXPECT_TRUE(s.ui().GetWindowIsOpen(T::LevelStyle_Page));
    EXPECT_FALSE(s.ui().GetWindowIsOpen(T::LevelIndex_Page));

    Open(m);
    s.Back();
    EXPECT_TRUE(s.ui().GetWindowIsOpen(T::LevelStyle_Page));
    EXPECT_FALSE(s.ui().GetWindowIsOpen(T::LevelIndex_Page));
}

TEST_F(LevelIndexWindowTest, MakingTheWindowSetsTheAppsDragThreshold) {
    auto* m = s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 10);
    Open(m);
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold(), LevelIndexWindow::DRAG_THRESHOLD);
}

}  // namespace
