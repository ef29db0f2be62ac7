// The style list from its shipped layout: one button per style of the selected game type with
// its stage title and progress, buttons reused and the surplus hidden, the closed look, and the
// taps into the level grid or the stage unlock page; the way home.
#include "levels/select/LevelStyleWindow.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/unlock/UnlockStagePage.h"
#include "tests/levels/select/SelectTestSupport.h"

namespace {

using selecttest::Range;
using selecttest::StubLevelManager;
using T = UIWindowType;

// The helpers here open the list the way the game does and read its buttons by position, counted
// from 0. The environment is new for each test, so each one adds the styles it needs.
class LevelStyleWindowTest : public ::testing::Test {
protected:
    // Goes through the level flow, which picks the styles of the game type, and not straight to
    // the window. The frame at the end lets layout and scrolling settle before anything is read.
    // The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
    LevelStyleWindow* Open(GameType type) {
        EXPECT_TRUE(s.levels().ShowLevelStyleWindow(type));
        auto* w = s.ui().GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
        EXPECT_NE(w, nullptr);
        s.driver().Frame();
        return w;
    }
    // Gives null when the window or the child is missing. Surplus buttons that are hidden are
    // still returned, so a result does not mean the button is visible.
    LevelStyleButton* Button(int i) {
        auto* w = s.ui().GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
        engine::GameObject* child = w ? w->GetContentChild(i) : nullptr;
        return child ? child->GetComponent<LevelStyleButton>() : nullptr;
    }
    // The stage title and the progress line of button i.
    std::string Shown(int i) {
        LevelStyleButton* b = Button(i);
        return b ? b->styleText->text() + " | " + b->infoText->text() : "missing";
    }
    // Five fill styles (120, 200, 30, 30, 30 levels) and two connect styles.
    void AddStyles() {
        // The level counts and solved ranges differ where tests need to tell buttons apart: 0/120,
        // 12/200 and 30/30 cannot be mistaken for each other.
        s.AddStyle(GameType::FillGame, LevelStyle::Fill_Level_1, 120);
        s.AddStyle(GameType::FillGame, LevelStyle::Fill_Level_2, 200, Range(1, 12));
        for (auto st : {LevelStyle::Fill_Level_3, LevelStyle::Fill_Level_4, LevelStyle::Fill_Level_5})
            s.AddStyle(GameType::FillGame, st, 30, Range(1, 30));
        s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_1, 30);
        s.AddStyle(GameType::LineGame, LevelStyle::Line_Style_2, 30, {1});
    }

    selecttest::SelectEnv s;
};

TEST_F(LevelStyleWindowTest, ListsTheStylesOfTheTypeWithTitleAndProgress) {
    AddStyles();
    Open(GameType::FillGame);
    EXPECT_EQ(s.driver().TextOf(s.P(T::LevelStyle_Page, "Header/Title")), "Fill");
    EXPECT_EQ(Shown(0), "Novice | 0/120");
    EXPECT_EQ(Shown(1), "Fever | 12/200");
    EXPECT_EQ(Shown(4), "Ordinary | 30/30");
    for (int i = 0; i < 5; ++i) {
        // The look of an open style: tong shown, mask and jiesuo hidden. For a closed style, tong
        // and mask change places.
        EXPECT_TRUE(Button(i)->tong->activeSelf()) << i;
        EXPECT_FALSE(Button(i)->mask->activeSelf()) << i;
        EXPECT_FALSE(Button(i)->jiesuo->activeSelf()) << i;
        EXPECT_EQ(Button(i)->infoText->fontSize(), 58) << i;
    }
    // Four background pictures: the fifth button starts over.
    LevelStyleButton* first = Button(0);
    // Asserted first, since the lines below index into the list. Pictures repeat by position:
    // button 1 takes picture 1, and button 4 takes 4 % 4 = 0.
    ASSERT_EQ(first->sprites.size(), 4u);
    EXPECT_EQ(first->buttonImage->sprite(), first->sprites[0]);
    EXPECT_EQ(Button(1)->buttonImage->sprite(), first->sprites[1]);
    EXPECT_EQ(Button(4)->buttonImage->sprite(), first->sprites[0]);
}

TEST_F(LevelStyleWindowTest, EveryShowingStartsAtTheTopOfTheList) {
    // Twelve styles, made from consecutive enum values starting at 101, make the list longer than
    // its view; a short list would have nowhere to scroll.
    for (int i = 0; i < 12; ++i) s.AddStyle(GameType::FillGame, static_cast<LevelStyle>(101 + i), 30);
    auto* w = Open(GameType::FillGame);
    const std::string view = s.P(T::LevelStyle_Page, "Scroll View");
    // 0 is the bottom of the list and 1 the top.
    w->_scrollRect->SetVerticalNormalizedPosition(0);
    s.driver().Frame();
    // Proves the list really moved. Without this, the last check would also pass on a list that
    // never left the top.
    ASSERT_NEAR(s.driver().ScrollPosition(view).y, 0, 1e-3);
    Open(GameType::FillGame);
    EXPECT_NEAR(s.driver().ScrollPosition(view).y, 1, 1e-3);
}

TEST_F(LevelStyleWindowTest, ReopeningReusesTheButtonsAndHidesTheSurplus) {
    AddStyles();
    auto* w = Open(GameType::FillGame);
    engine::GameObject* content = w->content.Get();
    ASSERT_EQ(content->ChildCount(), 5);
    // Kept to show later that the very same object comes back, not a new one in its place.
    const engine::GameObject* fifth = content->GetChild(4);

    Open(GameType::LineGame);
    EXPECT_EQ(content->ChildCount(), 5);
    // The two connect styles take over the first two buttons and the other three are only hidden.
    // The texts checked next show that the reused buttons were filled anew.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(content->GetChild(i)->activeSelf(), i < 2) << "child " << i;
    EXPECT_EQ(Shown(0), "Novice | 0/30");
    EXPECT_EQ(Shown(1), "Ordinary | 1/30");

    Open(GameType::FillGame);
    EXPECT_EQ(content->ChildCount(), 5);
    EXPECT_EQ(content->GetChild(4), fifth);
    // A reused button has to be switched on again, as the shorter list had hidden it.
    EXPECT_TRUE(fifth->activeSelf());
}

TEST_F(LevelStyleWindowTest, AnOpenStyleOpensTheLevelGridOfThatStyle) {
    AddStyles();
    Open(GameType::FillGame);
    EXPECT_TRUE(s.driver().Tap(Button(1)->gameObject()));
    EXPECT_EQ(s.levels().GetCurrentLevelStyle(), LevelStyle::Fill_Level_2);
    auto* grid = s.ui().FindWindow(T::LevelIndex_Page);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->IsOpen());
    EXPECT_FALSE(s.ui().GetWindowIsOpen(T::LevelStyle_Page));
    auto* root = static_cast<LevelIndexWindow*>(grid)->buttonRoot.Get();
    // Counts only active buttons, since hidden ones may stay in the grid as children. 200 is the
    // size of the second style, so the grid of a neighbour, such as the first with 120, would
    // fail.
    int shown = 0;
    for (engine::GameObject* child : root->Children()) shown += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 200);
}

TEST_F(LevelStyleWindowTest, AClosedStyleShowsLockedAndOpensTheStageUnlockPage) {
    AddStyles();
    // The stub's flag is set before the list opens because the buttons take their look when it is
    // shown. Fill_Level_5 is the fifth style added, hence Button(4) below.
    dynamic_cast<StubLevelManager*>(s.levels().GetLevelIndexManager(LevelStyle::Fill_Level_5))->open = false;
    for (const auto& [language, size] :
         std::vector<std::pair<std::string, int>>{{"English", 58}, {"Russian", 46}}) {
        LanguagesController::Instance()->ChangeLanguage(language);
        Open(GameType::FillGame);
        LevelStyleButton* closed = Button(4);
        EXPECT_FALSE(closed->isOpen);
        EXPECT_EQ(closed->infoText->fontSize(), size) << language;
        // The smaller Russian size is for the closed button's text only. Its open neighbour keeps
        // 58, even though both are reused from the showing before.
        EXPECT_EQ(Button(3)->infoText->fontSize(), 58) << language;
        EXPECT_TRUE(closed->mask->activeSelf());
        EXPECT_FALSE(closed->tong->activeSelf());
    }
    // Back to English before the text is compared, since the loop ended in Russian.
    LanguagesController::Instance()->ChangeLanguage("English");
    Open(GameType::FillGame);
    EXPECT_EQ(Button(4)->infoText->text(), "Locked");

    EXPECT_TRUE(s.driver().Tap(Button(4)->gameObject()));
    auto* page = s.ui().GetUIWindow<UnlockStagePage>(T::UnlockStage_Page);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsOpen());
    // The unlock page keeps hold of the button that was tapped, which ties it to the style being
    // unlocked.
    EXPECT_EQ(page->clickedButton.Get(), Button(4));
    EXPECT_EQ(page->goldText->text(), "500");
    // The list stays beneath, the style unselected.
    EXPECT_TRUE(s.ui().GetWindowIsOpen(T::LevelStyle_Page));
    // Tapping a closed style must not select it, or the level flow would stand on a style the
    // player cannot play yet.
    EXPECT_NE(s.levels().GetCurrentLevelStyle(), LevelStyle::Fill_Level_5);
}

TEST_F(LevelStyleWindowTest, ReturnButtonAndBackKeyGoHome) {
    AddStyles();
    // Until the home window's layout ships, opening it is logged and changes nothing.
    const bool homeShips = engine::Resources::Exists("Window/Home_Page");
    for (bool byKey : {false, true}) {
        // Opened again for each way back, since the first return may have closed the list.
        Open(GameType::LineGame);
        if (byKey)
            s.Back();
        else
            EXPECT_TRUE(s.driver().Tap(s.P(T::LevelStyle_Page, "Header/ReturnButton")));
        // With the home layout present, both ways must open home and close the list. Without it,
        // the attempt shows up only as an error that names the missing layout.
        if (homeShips) {
            EXPECT_TRUE(s.ui().GetWindowIsOpen(T::Home_Page));
            EXPECT_FALSE(s.ui().GetWindowIsOpen(T::LevelStyle_Page));
        } else {
            EXPECT_TRUE(s.log().Contains(engine::LogLevel::Error, "Window/Home_Page"));
        }
    }
}

}  // namespace
