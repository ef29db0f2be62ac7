// The tutorial in the level flow: the overlay's four steps from the home window through the style
// list and the level grid into level 1, with a gate that behaves as the game controller's; and
// the manager's one-time hint gift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sync/ServerGameData.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/home/StartWindow.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/tutorial/GuidanceGates.h"
#include "levels/tutorial/GuidanceManager.h"
#include "levels/tutorial/GuidanceUIPanel.h"
#include "tests/levels/home/HomeTestSupport.h"

namespace {

using engine::PlayerPrefs;
using hometest::HomeEnv;
using T = UIWindowType;

// The stored step counter: a missing key reads as 1, the values 1 to 4 name the step that is due,
// and 5 means all four are done.
constexpr const char* kGuidance = "Guidance";

// The game controller's gate, on the test's event system.
struct ControllerGate {
    // The hooks and the analytics sink capture this, so the gate must not move or be copied, and
    // it must live until its destructor has replaced them.
    explicit ControllerGate(HomeEnv& env) {
        GuidanceGates::Install({
            .check =
                [this](int nStep, bool bFirst) {
                    int step = PlayerPrefs::GetInt(kGuidance, 1);
                    // A counter of 4 or less goes back to 1 on a first call, and the inner
                    // assignment updates the local step too. With 3 stored, check(1, true) stores
                    // 1 and answers true. A stored 5 is left alone, so none of the four steps
                    // matches it.
                    if (step <= 4 && bFirst) PlayerPrefs::SetInt(kGuidance, step = 1);
                    // A due step switches input off at once, before the overlay is up, so an early
                    // tap cannot reach the window below. A step that is not due switches input on.
                    Block(nStep == step);
                    return nStep == step;
                },
            .block = [this](bool block) { Block(block); },
            .afterStep =
                [this] {
                    // Reading with the default 1 matters when the key is missing: finishing step 1
                    // then stores 2, not 1.
                    PlayerPrefs::SetInt(kGuidance, PlayerPrefs::GetInt(kGuidance, 1) + 1);
                    Block(false);
                },
        });
        // Kept as a plain pointer because Block deactivates this very object; it is borrowed from
        // env, which must outlive the gate.
        events = env.driver().eventSystem()->gameObject();
        AnalyticsEvents::Install(
            [this](const std::string& name, const std::string& key, const std::string& value, bool) {
                // Other analytics events are dropped, so the tests can compare the whole list. A
                // kept entry reads like "Guidance/action/step1".
                if (name == "Guidance") logged.push_back(name + "/" + key + "/" + value);
            });
    }
    ~ControllerGate() {
        // Both registrations are global and would otherwise call into a destroyed gate during a
        // later test.
        GuidanceGates::Reset();
        AnalyticsEvents::Install({});
    }
    void Block(bool block) { events->SetActive(!block); }

    engine::GameObject* events = nullptr;
    std::vector<std::string> logged;
};

class GuidanceTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. isFirstShow() hands out a reference to
    // state that outlives the fixture, so it is set here and put back in the destructor for
    // whichever test runs next.
    GuidanceTest() {
        StartWindow::isFirstShow() = true;
        GuidanceManager::Instance()->showGameType = GameType::LineGame;
        Messenger<UIWindowType>::AddListener(
            MessageDefines::OnWindowShow, Messenger<UIWindowType>::Callback::Bind([this](UIWindowType t) {
                shows.push_back(t);
                // The button's state has to be sampled inside the message. Once the tap has
                // returned, the button is back either way, and the order of the two events could
                // no longer be told.
                if (t == T::LevelStyle_Page) homeButtonBackWhenStylesOpen = HomeButton()->activeSelf();
            }));
    }
    ~GuidanceTest() override { StartWindow::isFirstShow() = true; }

    GuidanceUIPanel* Panel() { return env.ui().GetUIWindow<GuidanceUIPanel>(T::Guidance_Page); }
    // A panel that is not found counts as not shown, so this can be asked before the overlay has
    // been opened at all.
    bool PanelShown() { return Panel() && Panel()->gameObject()->activeSelf(); }
    StartWindow* Home() { return env.ui().GetUIWindow<StartWindow>(T::Home_Page); }
    engine::GameObject* HomeButton() { return Home()->GetGameButton(GameType::LineGame)->gameObject(); }
    int Shows(T type) const { return static_cast<int>(std::count(shows.begin(), shows.end(), type)); }
    int Step() const { return PlayerPrefs::GetInt(kGuidance, 1); }

    // The copy stands exactly where the real button stands, at the same size.
    static void ExpectOver(const engine::GameObject* copy, const engine::GameObject* real) {
        // World corners are compared because the copy and the real button have different parents,
        // which makes their local positions incomparable. Four matching corners prove both place
        // and size.
        engine::Vector3 a[4], b[4];
        engine::RectTransform::Of(copy)->GetWorldCorners(a);
        engine::RectTransform::Of(real)->GetWorldCorners(b);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(a[i].x, b[i].x, 0.01) << "corner " << i;
            EXPECT_NEAR(a[i].y, b[i].y, 0.01) << "corner " << i;
        }
    }
    // The list lays its buttons out again once the real one is back.
    static void ExpectLaidOut(const engine::GameObject* list) {
        // Borrowing a button must not leave its list with either component off, so this is checked
        // after each button step.
        EXPECT_TRUE(list->GetComponent<engine::LayoutGroup>()->enabled());
        EXPECT_TRUE(list->GetComponent<engine::ContentSizeFitter>()->enabled());
    }
    // The fingertip is on the copy, `below` units under its centre.
    void ExpectFingerOn(const engine::GameObject* copy, float below) {
        const engine::Vector3 tip = Panel()->m_FingerTrans->transform().position();
        const engine::Vector3 centre = engine::RectTransform::Of(copy)->worldCenter();
        // Height grows upwards here: centre.y minus tip.y is positive when the fingertip is lower
        // than the centre, so 100 means 100 units down.
        EXPECT_NEAR(tip.x, centre.x, 0.01);
        EXPECT_NEAR(centre.y - tip.y, below, 0.01);
        EXPECT_TRUE(Panel()->m_FingerTrans->activeSelf());
    }

    // The order of these two members matters. The gate's initializer needs a finished env, and
    // since members are destroyed in reverse, the gate takes its hooks out while env still exists.
    HomeEnv env;
    ControllerGate gate{env};
    std::vector<UIWindowType> shows;
    bool homeButtonBackWhenStylesOpen = false;
};

// The test walks one counter from 1 to 5. Each button step repeats a pattern: wait for the
// overlay, compare the copy with the real control, tap the copy, then check that the real control
// is back, the counter has moved and the step is logged.
TEST_F(GuidanceTest, FourTapsLeadFromHomeIntoLevelOne) {
    // Cleared so that the error count at the end covers the tutorial alone and not the setup.
    env.log().Clear();
    env.ui().ShowWindow(T::Home_Page);
    EXPECT_FALSE(gate.events->activeSelf()) << "clicks wait while step 1 is prepared";
    // This wait and the next bracket the opening delay: still hidden after 0.75 s, shown by 0.85
    // s.
    env.driver().Seconds(0.75);
    EXPECT_FALSE(PanelShown());
    env.driver().Seconds(0.1);

    // Step 1: the guide and her line; a tap anywhere goes on.
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(gate.events->activeSelf());
    EXPECT_TRUE(Panel()->m_GirlAnimator->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->m_Text->text(), LanguagesController::Instance()->GetTermTranslation("Guidance_Step"));
    EXPECT_FALSE(Panel()->m_FingerTrans->activeSelf());
    // The tap goes to a bare screen point rather than to a control. The counter moves to 2 at
    // once, while the overlay is still on its way out.
    env.driver().TapAt({100, 300});
    EXPECT_EQ(Step(), 2);
    // The two waits sit on either side of the exit time: 0.5 s is short of 0.56 s, and 0.6 s is
    // past it. By then the step must have been logged, once.
    env.driver().Seconds(0.5);
    EXPECT_TRUE(PanelShown()) << "the guide leaves over 0.56 s";
    env.driver().Seconds(0.1);
    EXPECT_EQ(gate.logged, std::vector<std::string>{"Guidance/action/step1"});

    // Step 2: the home button lifted above the mask.
    env.driver().Seconds(0.25);
    ASSERT_TRUE(PanelShown());
    // The overlay does not move the real button. It shows a copy as a child of the mask and hides
    // the original, so both objects exist during the step.
    engine::GameObject* copy = Panel()->m_BorrowTrans.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), Panel()->m_ImageMask.Get());
    EXPECT_FALSE(HomeButton()->activeSelf());
    EXPECT_FALSE(Panel()->m_GirlAnimator->gameObject()->activeSelf());
    // The hidden original still has a valid rectangle, so its corners can serve as the reference.
    ExpectOver(copy, HomeButton());
    ExpectFingerOn(copy, 100);
    // The tap does all its work before it returns: the checks down to the counter run without a
    // frame in between. Only the hiding of the overlay needs the next frame.
    EXPECT_TRUE(env.driver().Tap(copy));
    // The copy took none of the real button's listeners: the style list opened once, and the
    // home button was back before it opened.
    EXPECT_EQ(Shows(T::LevelStyle_Page), 1);
    EXPECT_TRUE(homeButtonBackWhenStylesOpen);
    EXPECT_TRUE(HomeButton()->activeSelf());
    ExpectLaidOut(HomeButton()->parent());
    EXPECT_EQ(env.cat.catalogue().gameType, GameType::LineGame);
    EXPECT_EQ(Step(), 3);
    env.driver().Frame();
    EXPECT_FALSE(PanelShown()) << "button steps hide the overlay at the next frame";
    EXPECT_EQ(gate.logged.back(), "Guidance/action/step2");

    // Step 3: the first style.
    env.driver().Seconds(0.85);
    ASSERT_TRUE(PanelShown());
    auto* styles = env.ui().GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
    // Fetched again because this step borrows another control; the pointer from step 2 must not be
    // used for it.
    copy = Panel()->m_BorrowTrans.Get();
    ASSERT_NE(copy, nullptr);
    ExpectOver(copy, styles->GetContentChild(0));
    EXPECT_FALSE(styles->GetContentChild(0)->activeSelf());
    // The offset shrinks with small buttons so that the finger stays on them. A height of 200
    // gives 60, while anything from about 334 up gives the full 100.
    ExpectFingerOn(copy, std::min(100.f, 0.3f * engine::RectTransform::Of(copy)->rect().height));
    EXPECT_TRUE(env.driver().Tap(copy));
    EXPECT_EQ(Shows(T::LevelIndex_Page), 1);
    EXPECT_EQ(env.cat.catalogue().GetCurrentLevelStyle(), LevelStyle::Line_Style_1);
    EXPECT_TRUE(styles->GetContentChild(0)->activeSelf());
    ExpectLaidOut(styles->content.Get());
    EXPECT_EQ(Step(), 4);
    env.driver().Frame();
    EXPECT_EQ(gate.logged.back(), "Guidance/action/step3");

    // Step 4: level 1.
    env.driver().Seconds(0.45);
    ASSERT_TRUE(PanelShown());
    auto* grid = env.ui().GetUIWindow<LevelIndexWindow>(T::LevelIndex_Page);
    copy = Panel()->m_BorrowTrans.Get();
    ASSERT_NE(copy, nullptr);
    ExpectOver(copy, grid->GetChild(0));
    // The copy must carry the level button's state and not just its picture, so the component is
    // read from the copy itself.
    auto* level = copy->GetComponent<LevelIndexButton>();
    EXPECT_EQ(level->level, 1);
    EXPECT_TRUE(level->toFinish_Image->activeSelf());
    EXPECT_TRUE(env.driver().Tap(copy));
    // Comparing the whole list catches a double start as well: had the copy and the real button
    // both reacted, it would hold two entries.
    EXPECT_EQ(env.Manager(LevelStyle::Line_Style_1)->started, std::vector<int>{1});
    EXPECT_TRUE(grid->GetChild(0)->activeSelf());
    ExpectLaidOut(grid->buttonRoot.Get());
    EXPECT_EQ(Step(), 5);
    // Unlike after the earlier steps, nothing follows: the counter is 5, the overlay stays closed
    // and input must be on again.
    env.driver().Frame();
    EXPECT_FALSE(env.ui().GetWindowIsOpen(T::Guidance_Page));
    EXPECT_TRUE(gate.events->activeSelf());
    // The full list is compared, so a step logged twice or out of order fails here even though
    // each single check above passed.
    EXPECT_EQ(gate.logged, (std::vector<std::string>{"Guidance/action/step1", "Guidance/action/step2",
                                                     "Guidance/action/step3", "Guidance/action/step4"}));
    EXPECT_EQ(env.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(GuidanceTest, AHalfDoneTutorialStartsAgainAtTheHomeWindow) {
    // Stands for a player who left in the middle. Showing the home window runs the gate's check as
    // a first call, which puts 3 back to 1 before any time passes.
    PlayerPrefs::SetInt(kGuidance, 3);
    env.ui().ShowWindow(T::Home_Page);
    EXPECT_EQ(Step(), 1);
    env.driver().Seconds(0.85);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()->m_nStep, 1);

    // Done: the home window shows no step.
    env.ui().CloseWindow(T::Guidance_Page);
    // With 5 stored the check matches no step, whether or not it is a first call. The one-second
    // wait is longer than the 0.85 s within which a due step appears.
    PlayerPrefs::SetInt(kGuidance, 5);
    env.ui().ShowWindow(T::Home_Page);
    env.driver().Seconds(1);
    EXPECT_FALSE(PanelShown());
}

// ---- the hint gift ----

class GuidanceGiftTest : public ::testing::Test {
protected:
    GuidanceManager& manager() { return *GuidanceManager::Instance(); }
    void Select(GameType type, int style) {
        // Type and style together decide whether a gift is possible. The cases use 1, 101 and 301
        // as the first styles of their types.
        env.cat.catalogue().gameType = type;
        env.cat.catalogue().OnSelectLevelStyle(static_cast<LevelStyle>(style));
    }
    HomeEnv env;
};

TEST_F(GuidanceGiftTest, GiftIsDueOnTheListedLevelsOfTheFirstStyleOnce) {
    struct Case {
        GameType type;
        int style;
        int level;
        const char* list;  // the server's list for that type
        bool marked;       // the gift was confirmed before
        bool due;
        // Being pending and being due are separate results: a gift confirmed before is not due,
        // yet its key is still left here.
        const char* pending;  // the key left pending, "" for none
    };
    // The list is split at '#', so "2#4" names levels 2 and 4: level 4 is due and level 3 is not.
    // The first two rows differ only in the mark, which turns the answer from true to false.
    const Case cases[] = {
        {GameType::LineGame, 1, 4, "2#4", false, true, "LevelReward_LineGame_4"},
        {GameType::LineGame, 1, 4, "2#4", true, false, "LevelReward_LineGame_4"},
        {GameType::LineGame, 1, 3, "2#4", false, false, ""},
        {GameType::LineGame, 2, 4, "2#4", false, false, ""},  // not the first style
        {GameType::FillGame, 101, 7, "3#7", false, true, "LevelReward_FillGame_7"},
        {GameType::OneLineGame, 301, 3, "3#5", false, true, "LevelReward_OneLineGame_3"},
        {GameType::SixFillGame, 601, 1, "1", false, false, ""},  // no gift for the type
        {GameType::LineGame, 1, 4, "x##4x# 4", false, true, "LevelReward_LineGame_4"},  // bad pieces skipped
        {GameType::LineGame, 1, 4, "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " level " + std::to_string(c.level));
        Game_Data data = tarvolen::ServerGameData::Instance()->data();
        // All three types get the same list, so the result depends on the type selected and not on
        // which field happened to be filled.
        data.LineGame = data.FillGame = data.OneLineGame = c.list;
        tarvolen::ServerGameData::Instance()->SetData(data);
        // Removed before the mark is set, so that each row starts from its own marked value and
        // not from one left by an earlier test.
        PlayerPrefs::DeleteKey(c.pending);
        if (c.marked) PlayerPrefs::SetString(c.pending, "1");
        // A leftover value shows whether the call resets the field. In the row for level 3 it must
        // become empty although no gift is found.
        manager().FirstEnterSpecificLevelGiveTool = "stale";
        Select(c.type, c.style);
        EXPECT_EQ(manager().bGiveGuidanceTool(c.level), c.due);
        EXPECT_EQ(manager().FirstEnterSpecificLevelGiveTool, c.pending);
        // Several rows share a key, so a mark left here would make the next one wrongly look
        // confirmed.
        PlayerPrefs::DeleteKey(c.pending);
    }
}

TEST_F(GuidanceGiftTest, SavingRecordsThePendingGiftOnceAndNothingWithoutOne) {
    // With nothing pending, saving must return without writing, or it would create an entry under
    // an empty key.
    manager().SaveSpecificLevelGiveTool();
    EXPECT_FALSE(PlayerPrefs::HasKey(""));

    manager().FirstEnterSpecificLevelGiveTool = "LevelReward_LineGame_2";
    manager().SaveSpecificLevelGiveTool();
    EXPECT_EQ(PlayerPrefs::GetString("LevelReward_LineGame_2"), "1");
    EXPECT_TRUE(manager().FirstEnterSpecificLevelGiveTool.empty());
    // Deleting the entry makes a second write visible. Because the first save emptied the pending
    // key, the next one has nothing to record and the entry stays away.
    PlayerPrefs::DeleteKey("LevelReward_LineGame_2");
    manager().SaveSpecificLevelGiveTool();
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelReward_LineGame_2"));
}

TEST_F(GuidanceGiftTest, TheGiftPageShowsTheGuideThenCallsBackWithoutMovingTheTutorial) {
    // A finished tutorial, so that a gift page wrongly counted as a step would show up as 6 at the
    // end.
    PlayerPrefs::SetInt(kGuidance, 5);
    int callbacks = 0;
    manager().ShowGiveToolGiftPage(0.5f);
    // The delay of 0.5 s is bracketed: closed after 0.45 s, open by 0.55 s.
    env.driver().Seconds(0.45);
    EXPECT_FALSE(env.ui().GetWindowIsOpen(T::Guidance_Page));
    env.driver().Seconds(0.1);
    auto* panel = env.ui().GetUIWindow<GuidanceUIPanel>(T::Guidance_Page);
    ASSERT_TRUE(panel && panel->IsOpen());
    EXPECT_EQ(panel->m_Text->text(), LanguagesController::Instance()->GetTermTranslation("Guidance_Reward"));
    // The reward popup is the callback's; here it is counted instead.
    panel->m_onSuccess = [&callbacks] { ++callbacks; };
    env.driver().TapAt({540, 300});
    // The callback waits until the guide has left: not yet at 0.5 s, done by 0.6 s.
    env.driver().Seconds(0.5);
    EXPECT_EQ(callbacks, 0);
    env.driver().Seconds(0.1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(env.ui().GetWindowIsOpen(T::Guidance_Page));
    EXPECT_EQ(PlayerPrefs::GetInt(kGuidance, 1), 5);
    // A further tap at the same point must find no page to react, so the count stays at 1.
    env.driver().TapAt({540, 300});
    env.driver().Seconds(1);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
