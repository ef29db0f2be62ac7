// The shared windows from their shipped layouts, driven through the UI driver: taps on their
// buttons, typing, the back key, and time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/BackGroundWindow.h"
#include "framework/ui/InputWindow.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/TipWindow.h"
#include "tests/framework/ui/WindowTestSupport.h"

namespace {

using engine::LogLevel;
using T = UIWindowType;

// Each test gets its own environment, opens a window by type and reads results through the driver.
// The manager decides what is open, the driver supplies taps, typing and passing time, and the few
// shared helpers keep paths and click counting in one place.
class SharedWindowsTest : public ::testing::Test {
protected:
    // Audio has to be loaded before a test counts clicks, because Clicks() matches played sounds
    // by the clip's name and stays at 0 as long as the clip is null.
    SharedWindowsTest() {
        env.LoadAndWait();
        AudioManager::Instance()->LoadAudio();
    }
    // The time scale is global and the toast test sets it to 0. Putting it back here keeps time
    // moving for later tests even when that test ends early. The environment is still alive at
    // this point, since members are destroyed after this body.
    ~SharedWindowsTest() override { engine::Time::SetTimeScale(1); }

    UIManager& ui() { return *env.manager; }
    testsupport::UIDriver& driver() { return env.ui; }
    std::string P(T type, const std::string& child = "") const { return env.PathOf(type, child); }
    bool Open(T type) { return ui().GetWindowIsOpen(type); }
    // Needs at least one uncovered window that listens, because the message bus raises an error
    // when it broadcasts to nobody.
    void Back() { Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape); }

    // Click sounds started so far.
    int Clicks() {
        // Counts over the whole list of sounds the silent backend has played, so a test notes the
        // count before an action and compares with that count plus one, not with a fixed number.
        auto clip = AudioManager::Instance()->GetAudioClip(AudioType::ClikcButton);
        int n = 0;
        for (const auto& r : engine::AudioSystem::Of(driver().engine()).silentBackend()->Played())
            if (clip && r.clip == clip->name()) ++n;
        return n;
    }

    uitest::WindowEnv env;
};

TEST_F(SharedWindowsTest, EveryLayoutBuildsIntoItsWindowClass) {
    // Drops whatever loading logged, so the two zero counts at the end speak only of building
    // these six windows. They are fetched and never shown, which is enough to make them from their
    // layouts.
    env.log.Clear();
    EXPECT_NE(ui().GetUIWindow<SureWindow>(T::Sure_Page), nullptr);
    EXPECT_NE(ui().GetUIWindow<TipWindow>(T::Tip_Page), nullptr);
    EXPECT_NE(ui().GetUIWindow<InputWindow>(T::Input_Page), nullptr);
    EXPECT_NE(ui().GetUIWindow<LoadingWaitWindow>(T::Loadingwait_Page), nullptr);
    EXPECT_NE(ui().GetUIWindow<LockPageWindow>(T::Lock_Page), nullptr);
    EXPECT_NE(ui().GetUIWindow<BackGroundWindow>(T::BackGround_Page), nullptr);
    // No broken reference, unknown property or missing sprite in any of them.
    EXPECT_EQ(env.log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(env.log.Count(LogLevel::Warning), 0u);
}

// ---------------------------------------------------------------- yes/no

struct SureCase {
    const char* what;
    const char* tap;  // a button to tap, or null for the back key
    bool withAction;
    // How often the action must have run after the answer, and still after the second showing.
    int runs;
};

// GoogleTest finds this through argument-dependent lookup and prints the case by its name in
// failure messages instead of dumping its bytes.
void PrintTo(const SureCase& c, std::ostream* os) {
    *os << c.what;
}

// TEST_P needs both bases: the first brings the fixture, the second GetParam().
class SureWindowTest : public SharedWindowsTest, public ::testing::WithParamInterface<SureCase> {};

TEST_P(SureWindowTest, AnswersCloseTheWindowAndForgetTheAction) {
    const SureCase& c = GetParam();
    int runs = 0;
    auto* sure = ui().ShowWindow<SureWindow>(T::Sure_Page);
    ASSERT_NE(sure, nullptr);
    // The explicit std::function gives both arms of the conditional a common type; a bare lambda
    // and nullptr have none and would not compile.
    sure->HandleShow("Leave the game?", c.withAction ? std::function<void()>([&] { ++runs; }) : nullptr);
    EXPECT_EQ(driver().TextOf(P(T::Sure_Page, "Panel/Text")), "Leave the game?");
    // Taken after the window is up, so that only a sound started by the answer can raise it.
    const int clicks = Clicks();

    if (c.tap) {
        EXPECT_TRUE(driver().Tap(P(T::Sure_Page, c.tap)));
    } else {
        Back();
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(Open(T::Sure_Page));
    // An action kept past the close would run at the next yes, which is what the second showing
    // below tries out.
    EXPECT_EQ(sure->callback, nullptr);
    // The back-key row has no click expectation; only the taps are held to exactly one sound.
    if (c.tap) {
        EXPECT_EQ(Clicks(), clicks + 1);
    }

    // Shown again with no new action, yes only closes.
    ui().ShowWindow(T::Sure_Page);
    // In the "yes" row runs is already 1 and must stay 1 here; in the other rows it must stay 0,
    // even though this tap is a yes.
    EXPECT_TRUE(driver().Tap(P(T::Sure_Page, "Panel/YesButton")));
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(Open(T::Sure_Page));
}

INSTANTIATE_TEST_SUITE_P(Answers, SureWindowTest,
                         ::testing::Values(SureCase{"yes", "Panel/YesButton", true, 1},
                                           SureCase{"no", "Panel/NoButton", true, 0},
                                           SureCase{"back key", nullptr, true, 0},
                                           SureCase{"yes without an action", "Panel/YesButton", false, 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // generated name, so "back key" becomes "back_key". The names must
                             // also differ from each other, which the four texts do.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(SharedWindowsTest, TheBackKeyReachesTheYesNoWindowOnlyWhileUncovered) {
    int runs = 0;
    auto* sure = ui().ShowWindow<SureWindow>(T::Sure_Page);
    sure->HandleShow("Log out?", [&] { ++runs; });
    // Shown later, the tip covers the yes/no window, and a covered window stops hearing the back
    // key.
    ui().ShowWindow(T::Tip_Page);
    Back();  // heard by the tip on top, which closes with its animation
    // Long enough for the tip's closing animation, which ends between 0.2 and 0.3 seconds.
    driver().Seconds(0.3);
    EXPECT_FALSE(Open(T::Tip_Page));
    EXPECT_TRUE(Open(T::Sure_Page));
    // The back key would have cleared the action had it reached this window, so a kept callback
    // shows that the question is still waiting for its answer.
    EXPECT_NE(sure->callback, nullptr);

    EXPECT_TRUE(driver().Tap(P(T::Sure_Page, "Panel/YesButton")));
    EXPECT_EQ(runs, 1);
}

TEST_F(SharedWindowsTest, AYesActionThatAsksAgainKeepsItsNewQuestion) {
    int second = 0;
    auto* sure = ui().ShowWindow<SureWindow>(T::Sure_Page);
    // The inner HandleShow runs while the yes tap is still being handled, so it replaces the
    // callback from inside the callback. If the window cleared its callback after running the
    // action instead of before, the second question would be wiped out.
    sure->HandleShow("First?", [&] { sure->HandleShow("Second?", [&] { ++second; }); });
    EXPECT_TRUE(driver().Tap(P(T::Sure_Page, "Panel/YesButton")));
    // The yes still closes the window, but the new action is kept for its next showing.
    EXPECT_FALSE(Open(T::Sure_Page));
    EXPECT_NE(sure->callback, nullptr);
}

// ---------------------------------------------------------------- tip

TEST_F(SharedWindowsTest, TheTipClosesWithItsAnimationByButtonOrBackKey) {
    // Both rounds use one manager, so the second also shows that a tip closed by its animation can
    // be shown and closed again.
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "back key");
        auto* tip = ui().ShowWindow<TipWindow>(T::Tip_Page);
        ASSERT_NE(tip, nullptr);
        const int clicks = Clicks();
        if (byButton) {
            EXPECT_TRUE(driver().Tap(P(T::Tip_Page, "Panel/CloseButton")));
        } else {
            Back();
        }
        EXPECT_EQ(Clicks(), clicks + 1);
        // The animator enters the state within the tap or broadcast itself, before a frame has
        // passed. The window stays open meanwhile and closes only once the animation is done.
        EXPECT_TRUE(tip->_yemianAnimator->IsInState("Close"));
        // The two waits bracket the animation: still open after 0.2 seconds, closed after 0.3.
        driver().Seconds(0.2);
        EXPECT_TRUE(Open(T::Tip_Page));
        driver().Seconds(0.1);
        EXPECT_FALSE(Open(T::Tip_Page));
    }
}

// ---------------------------------------------------------------- input

TEST_F(SharedWindowsTest, TheInputWindowHandsOverWhatWasTyped) {
    // Collecting every call in a vector lets one comparison check both the text and that the
    // action ran exactly once.
    std::vector<std::string> confirmed;
    auto* input = ui().ShowWindow<InputWindow>(T::Input_Page);
    ASSERT_NE(input, nullptr);
    input->Set("EMAIL", "Enter your Email:", [&](const std::string& s) { confirmed.push_back(s); });
    EXPECT_EQ(driver().TextOf(P(T::Input_Page, "Panel/Header/BigTitle")), "EMAIL");
    EXPECT_EQ(driver().TextOf(P(T::Input_Page, "Panel/SmallTitle")), "Enter your Email:");

    // The tap gives the field the focus, without which the typed text would have nowhere to go.
    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/InputField")));
    driver().Type("ana@example.org");
    const int clicks = Clicks();
    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/ConfirmButton")));
    EXPECT_EQ(confirmed, std::vector<std::string>{"ana@example.org"});
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(Open(T::Input_Page));  // its caller closes it

    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/CloseButton")));
    driver().Seconds(0.3);
    EXPECT_FALSE(Open(T::Input_Page));

    // Shown again: an empty field, and the old action is gone.
    ui().ShowWindow(T::Input_Page);
    EXPECT_EQ(driver().TextOf(P(T::Input_Page, "Panel/InputField")), "");
    // With the action gone, confirming must do nothing; the list keeps its single entry from the
    // first showing.
    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/ConfirmButton")));
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(SharedWindowsTest, AnInputActionMayCloseItsWindow) {
    std::string got;
    auto* input = ui().ShowWindow<InputWindow>(T::Input_Page);
    // The action closes the window that is calling it. The text is copied first, since s is only a
    // reference and the result must not depend on what closing does to the field.
    input->Set("NAME", "Your name:", [&](const std::string& s) {
        got = s;
        ui().CloseWindow(T::Input_Page);
    });
    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/InputField")));
    driver().Type("Mira");
    EXPECT_TRUE(driver().Tap(P(T::Input_Page, "Panel/ConfirmButton")));
    EXPECT_EQ(got, "Mira");
    EXPECT_FALSE(Open(T::Input_Page));
    // Closing drops the action even while that action is running, and nothing puts it back once it
    // returns.
    EXPECT_EQ(input->confirmAction, nullptr);
}

// ---------------------------------------------------------------- network wait

TEST_F(SharedWindowsTest, TheWaitWindowClosesAfterItsStayTimeAndRunsItsActionOnce) {
    int runs = 0;
    auto* wait = ui().ShowWindow<LoadingWaitWindow>(T::Loadingwait_Page);
    ASSERT_NE(wait, nullptr);
    wait->SetActionOnClose([&] { ++runs; }, 5);
    // Brackets the stay time of 5 seconds: open with the action unrun at 4.9, closed with one run
    // at 5.1.
    driver().Seconds(4.9);
    EXPECT_TRUE(Open(T::Loadingwait_Page));
    EXPECT_EQ(runs, 0);
    driver().Seconds(0.2);
    EXPECT_FALSE(Open(T::Loadingwait_Page));
    EXPECT_EQ(runs, 1);
    // Goes well past the wait animation's end at about 10 seconds, so neither the timer nor the
    // animation runs the action again.
    driver().Seconds(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(SharedWindowsTest, TheWaitWindowRunsItsActionAtWhicheverCloseComesFirst) {
    int runs = 0;
    auto* wait = ui().ShowWindow<LoadingWaitWindow>(T::Loadingwait_Page);
    wait->SetActionOnClose([&] { ++runs; }, 5);
    driver().Seconds(2);
    ui().CloseWindow(T::Loadingwait_Page);  // the owner, early
    EXPECT_EQ(runs, 1);
    // Shown again before the old stay time would have run out: that timer is gone.
    ui().ShowWindow(T::Loadingwait_Page);
    // The old timer had 3 of its 5 seconds left when the window was closed. Had it survived, it
    // would have closed this second showing after 3 seconds, so being open at 4 shows it is gone.
    driver().Seconds(4);
    EXPECT_TRUE(Open(T::Loadingwait_Page));
    EXPECT_EQ(runs, 1);
}

TEST_F(SharedWindowsTest, WithoutAStayTimeOnlyTheAnimationEndClosesTheWaitWindow) {
    int runs = 0;
    auto* wait = ui().ShowWindow<LoadingWaitWindow>(T::Loadingwait_Page);
    wait->SetActionOnClose([&] { ++runs; }, 5);
    // Adding 10 instead of 1 tells the actions apart: 10 means only the second one ran, 1 only the
    // first, and 11 both.
    wait->SetActionOnClose([&] { runs += 10; }, 0);  // replaces the action and stops the timer
    // Far past the 5 seconds of the first call, yet short of the animation's end at about 10.
    driver().Seconds(9.5);
    EXPECT_TRUE(Open(T::Loadingwait_Page));
    driver().Seconds(1);
    EXPECT_FALSE(Open(T::Loadingwait_Page));
    EXPECT_EQ(runs, 10);
}

TEST_F(SharedWindowsTest, AClearedActionDoesNotRun) {
    int runs = 0;
    auto* wait = ui().ShowWindow<LoadingWaitWindow>(T::Loadingwait_Page);
    wait->SetActionOnClose([&] { ++runs; }, 5);
    wait->ClearOnCloseAction();
    ui().CloseWindow(T::Loadingwait_Page);
    // Waits past the 5 seconds as well, so both routes to the action are covered: the close itself
    // and the timer.
    driver().Seconds(6);
    EXPECT_EQ(runs, 0);
}

TEST_F(SharedWindowsTest, InTimeOutModeTheAnimationEndShowsTheNetworkToast) {
    auto* wait = ui().ShowWindow<LoadingWaitWindow>(T::Loadingwait_Page);
    wait->SetNetOverTimeTip();
    // Brackets the end of the animation between 9.9 and 10.1 seconds after the showing; the toast
    // may appear only then.
    driver().Seconds(9.9);
    EXPECT_TRUE(Open(T::Loadingwait_Page));
    EXPECT_FALSE(Open(T::Lock_Page));
    driver().Seconds(0.2);
    EXPECT_FALSE(Open(T::Loadingwait_Page));
    ASSERT_TRUE(Open(T::Lock_Page));
    EXPECT_EQ(driver().TextOf(P(T::Lock_Page, "Panel/Text")), "Network error, please try again later.");

    // Shown again normally, the animation end only closes it.
    ui().ShowWindow(T::Loadingwait_Page);
    // Removes the first round's toast, so that an open toast at the end could only come from the
    // second animation end.
    ui().CloseWindow(T::Lock_Page);
    // Stops just past the animation's end. A toast lasts more than 2 seconds, so one shown by
    // mistake would still be open when checked.
    driver().Seconds(10.1);
    EXPECT_FALSE(Open(T::Loadingwait_Page));
    EXPECT_FALSE(Open(T::Lock_Page));
}

// ---------------------------------------------------------------- toast

TEST_F(SharedWindowsTest, TheToastShowsATranslatedTermFadesAndCloses) {
    // The language has to change before the term is looked up, because the toast receives finished
    // text and not a key.
    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    auto* toast = ui().ShowWindow<LockPageWindow>(T::Lock_Page);
    ASSERT_NE(toast, nullptr);
    toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Net_tip"));

    auto* text = driver().Get<engine::Text>(P(T::Lock_Page, "Panel/Text"));
    auto* panel = engine::RectTransform::Of(driver().Require(P(T::Lock_Page, "Panel")));
    EXPECT_EQ(text->text(), "网络异常，请稍后重试。");
    // The panel grows with its text: a preferred height of 40 gives a panel of 120.
    EXPECT_FLOAT_EQ(panel->size().y, text->preferredHeight() + 80);
    // Must hold before the loops below, which would pass without checking anything if the list
    // were empty.
    ASSERT_EQ(toast->list.size(), 2u);  // the panel and the text
    for (auto& g : toast->list) EXPECT_FLOAT_EQ(g->alpha(), 1);

    // The fade runs on real time, the close on game time.
    engine::Time::SetTimeScale(0);
    // Stopping game time separates the two clocks. After 1 second the fade is under way and after
    // 3 it is complete, while the close timer has not moved and the window is still open.
    driver().Seconds(1);
    for (auto& g : toast->list) {
        EXPECT_LT(g->alpha(), 1);
        EXPECT_GT(g->alpha(), 0);
    }
    driver().Seconds(2);
    for (auto& g : toast->list) EXPECT_FLOAT_EQ(g->alpha(), 0);
    EXPECT_TRUE(Open(T::Lock_Page));
    engine::Time::SetTimeScale(1);
    // Now the close timer runs for the first time since the scale was set to 0, and 2.3 seconds
    // are enough to end it.
    driver().Seconds(2.3);
    EXPECT_FALSE(Open(T::Lock_Page));
}

TEST_F(SharedWindowsTest, ASecondToastRestartsTheFadeAndTheTimer) {
    auto* toast = ui().ShowWindow<LockPageWindow>(T::Lock_Page);
    toast->UpdateWindow("First");
    driver().Seconds(1);
    toast = ui().ShowWindow<LockPageWindow>(T::Lock_Page);
    toast->UpdateWindow("A much longer second message that needs two lines on the panel");
    EXPECT_EQ(driver().TextOf(P(T::Lock_Page, "Panel/Text")),
              "A much longer second message that needs two lines on the panel");
    // Full opacity at once, although the first toast had been fading for a second.
    for (auto& g : toast->list) EXPECT_FLOAT_EQ(g->alpha(), 1);
    auto* text = driver().Get<engine::Text>(P(T::Lock_Page, "Panel/Text"));
    // The height follows the new text too and is not kept from the shorter first message.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(driver().Require(P(T::Lock_Page, "Panel")))->size().y,
                    text->preferredHeight() + 80);

    driver().Seconds(2.1);  // 3.1 s after the first, 2.1 s after the second
    EXPECT_TRUE(Open(T::Lock_Page));
    // Together the two waits place the close between 2.1 and 2.3 seconds after the latest showing.
    driver().Seconds(0.2);
    EXPECT_FALSE(Open(T::Lock_Page));
}

TEST_F(SharedWindowsTest, TheToastGoesOnTopOfOpenPopUps) {
    ui().ShowWindow(T::Sure_Page);
    auto* toast = ui().ShowWindow<LockPageWindow>(T::Lock_Page);
    toast->UpdateWindow("Saved");
    // The tip now lies above the toast, so the next showing has to lift a toast that is already
    // open.
    ui().ShowWindow(T::Tip_Page);
    toast = ui().ShowWindow<LockPageWindow>(T::Lock_Page);
    toast->UpdateWindow("Saved again");
    EXPECT_GT(env.DepthOf(T::Lock_Page), env.DepthOf(T::Tip_Page));
    EXPECT_TRUE(ui().GetWindowIsCovered(T::Tip_Page));
    // The toast takes no touches: what is under it gets them.
    engine::GameObject* hit = driver().HitAt(driver().CenterOf(P(T::Lock_Page, "Panel")));
    ASSERT_NE(hit, nullptr);
    // Something must be hit, and its path must not run through the toast, though the point is the
    // centre of the toast's own panel.
    EXPECT_EQ(uitest::WindowEnv::Path(hit).find("Lock_Page"), std::string::npos);
    driver().Seconds(2.3);
    EXPECT_FALSE(Open(T::Lock_Page));
    // The toast covers like any pop-up, so its timed close has to recover the tip beneath it.
    EXPECT_FALSE(ui().GetWindowIsCovered(T::Tip_Page));
}

// ---------------------------------------------------------------- background

TEST_F(SharedWindowsTest, TheBackgroundStaysBehindWithItsOwnOrder) {
    ui().ShowWindow(T::BackGround_Page);
    ui().ShowWindow(T::Sure_Page);
    // The background's order is its own and owes nothing to the pop-up counter, which gives 40 and
    // upwards.
    EXPECT_EQ(env.DepthOf(T::BackGround_Page), -100);
    // The yes/no pop-up shown after it covers windows in other layers but leaves the background
    // alone.
    EXPECT_FALSE(ui().GetWindowIsCovered(T::BackGround_Page));
    // With false, the windows of the always layers stay open.
    ui().CloseAllWindow(false);
    EXPECT_TRUE(Open(T::BackGround_Page));
}

}  // namespace
