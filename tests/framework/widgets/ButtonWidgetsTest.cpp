// Button widgets and animation relays, pressed through the headless UI driver.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/widgets/AnimatorOncePlayer.h"
#include "framework/widgets/ButtonAnimation.h"
#include "framework/widgets/ButtonAnimatorQueuer.h"
#include "framework/widgets/ButtonSwitchController.h"
#include "framework/widgets/OnAnimationEnd.h"
#include "framework/widgets/OnceGrayButton.h"
#include "tests/support/ui/UIDriver.h"

namespace {

// Malformed JSON throws here, inside the calling test, because parse is used with its default
// error handling. A typo in an inline controller therefore fails that test at once.
std::shared_ptr<const engine::AnimatorController> Controller(const char* json) {
    return engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(json), "test");
}

// Copies the state names in the order they were played and keeps repeats, so comparing the result
// checks both the sequence and the number of plays.
std::vector<std::string> StatesPlayed(const engine::Animator* a) {
    std::vector<std::string> out;
    for (const auto& p : a->Plays()) out.push_back(p.state);
    return out;
}

TEST(ButtonAnimationTest, PressAndReleaseAnimateOnlyAnInteractableButton) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.AddImage("Button");
    auto* button = go->AddComponent<engine::Button>();
    auto* anim = go->AddComponent<ButtonAnimation>();
    ASSERT_NE(anim->animator(), nullptr) << "an animator with the shared controller is added";
    ASSERT_TRUE(anim->animator()->controller());
    EXPECT_EQ(anim->button(), button);
    ui.Frame();

    // One tap is expected to leave two plays, the press first and the release second. The later
    // size check builds on these two.
    ASSERT_TRUE(ui.Tap(go));
    EXPECT_EQ(StatesPlayed(anim->animator()), (std::vector<std::string>{"OnPointerDown", "OnPointerUp"}));

    button->SetInteractable(false);
    // The tap's result is not checked. What counts is that the number of plays stays at the 2 left
    // by the first tap.
    ui.Tap(go);
    EXPECT_EQ(anim->animator()->Plays().size(), 2u);
}

TEST(ButtonAnimationTest, KeepsTheObjectsOwnAnimator) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.AddImage("Button");
    go->AddComponent<engine::Button>();
    // The animator has to be added before ButtonAnimation. The test is about an animator that is
    // already there being taken over, with no second one added.
    auto* own = go->AddComponent<engine::Animator>();
    auto* anim = go->AddComponent<ButtonAnimation>();
    EXPECT_EQ(anim->animator(), own);
    EXPECT_EQ(go->GetComponents<engine::Animator>().size(), 1u);
}

// The clock readings are 0.05, 0.12 and 0.22 s. Child 1 moves on between the first two and child 2
// between the last two, which fits a wait of 0.1 s per position. The hidden child 0 still takes up
// its position: if only visible children were counted from zero, child 1 would have no wait at
// all.
TEST(ButtonAnimatorQueuerTest, VisibleChildrenStartStaggeredByTheirPosition) {
    testsupport::UIDriver ui;
    auto controller = Controller(R"({"states": [{"name": "Idle", "loop": true, "length": 1},
        {"name": "Start", "loop": true, "length": 1}, {"name": "PlayStart", "loop": true, "length": 1}]})");
    engine::GameObject* row = ui.Add("Row");
    auto* queuer = row->AddComponent<ButtonAnimatorQueuer>();
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        auto* a = ui.Add("Child" + std::to_string(i), {}, {100, 100}, row)->AddComponent<engine::Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    // Hidden before the first frame, so that the check near the end can demand an empty play list
    // for this child.
    animators[0]->gameObject()->SetActive(false);
    ui.Frame();

    queuer->TriggerAnimator();
    EXPECT_EQ(animators[1]->CurrentStateName(), "Start");
    EXPECT_EQ(animators[2]->CurrentStateName(), "Start");
    ui.Seconds(0.05);
    EXPECT_EQ(animators[1]->CurrentStateName(), "Start") << "no child goes on at once";
    EXPECT_EQ(animators[2]->CurrentStateName(), "Start");
    ui.Seconds(0.07);
    EXPECT_EQ(animators[1]->CurrentStateName(), "PlayStart");
    EXPECT_EQ(animators[2]->CurrentStateName(), "Start");
    ui.Seconds(0.1);
    EXPECT_EQ(animators[2]->CurrentStateName(), "PlayStart");
    EXPECT_TRUE(animators[0]->Plays().empty());
    // Start is expected twice before PlayStart. The checks on the current state cannot see a
    // repeated play, so only this line notices if one of them disappears.
    EXPECT_EQ(StatesPlayed(animators[2]), (std::vector<std::string>{"Start", "Start", "PlayStart"}));
}

TEST(ButtonSwitchControllerTest, ShowsOnePictureAndForwardsClickListeners) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.AddImage("Switch");
    go->AddComponent<engine::Button>();
    auto* open = ui.Add("Open", {}, {10, 10}, go)->AddComponent<engine::Image>();
    auto* close = ui.Add("Close", {}, {10, 10}, go)->AddComponent<engine::Image>();
    // Both pictures lie over the middle of the button, where the tap lands. With their raycast
    // targets off, the tap reaches the button's own image.
    open->SetRaycastTarget(false);
    close->SetRaycastTarget(false);
    auto* sw = go->AddComponent<ButtonSwitchController>();
    sw->openImage = open;
    sw->closeImage = close;
    ui.Frame();

    sw->Switch(false);
    EXPECT_FALSE(open->gameObject()->activeSelf());
    EXPECT_TRUE(close->gameObject()->activeSelf());
    sw->Switch(true);
    EXPECT_TRUE(open->gameObject()->activeSelf());
    EXPECT_FALSE(close->gameObject()->activeSelf());

    int clicks = 0;
    // The listener is kept in a variable because the same one must be handed to
    // RemoveOnClickListener later.
    ButtonSwitchController::Listener count([&] { ++clicks; });
    sw->AddOnClickListener(count);
    ui.Tap(go);
    EXPECT_EQ(clicks, 1);
    sw->RemoveOnClickListener(count);
    ui.Tap(go);
    EXPECT_EQ(clicks, 1);
    sw->AddOnClickListener(count);
    // Adding 10 makes a leftover listener recognisable: clicks would end at 2 if only count
    // survived, at 11 if only this one did and at 12 if both did.
    sw->AddOnClickListener([&] { clicks += 10; });
    sw->RemoveAllOnClickListeners();
    ui.Tap(go);
    EXPECT_EQ(clicks, 1);
}

TEST(OnceGrayButtonTest, DisabledTakesNoPressesAndShowsItsMask) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.AddImage("Undo");
    auto* gray = go->AddComponent<OnceGrayButton>();
    gray->button = go->AddComponent<engine::Button>();
    gray->mask = ui.Add("Mask", {}, {10, 10}, go);
    int clicks = 0;
    gray->AddButtonListener([&] { ++clicks; });
    ui.Frame();

    gray->Disable();
    EXPECT_TRUE(gray->mask->activeSelf());
    // The tap's own result is left unchecked; the listener must simply not run while the button is
    // disabled.
    ui.Tap(go);
    EXPECT_EQ(clicks, 0);
    gray->Enable();
    EXPECT_FALSE(gray->mask->activeSelf());
    ui.Tap(go);
    EXPECT_EQ(clicks, 1);
    gray->RemoveButtonAllListener();
    ui.Tap(go);
    EXPECT_EQ(clicks, 1);
}

TEST(AnimatorOncePlayerTest, ShowsItsObjectAndPlaysTheStateFromTheStart) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.Add("Effect");
    go->AddComponent<engine::Animator>()->SetController(
        Controller(R"({"states": [{"name": "Idle"}, {"name": "Glow", "length": 2}]})"));
    auto* player = go->AddComponent<AnimatorOncePlayer>();
    // Hidden first, so that the active check below proves PlayOnce shows the object itself.
    go->SetActive(false);

    player->PlayOnce("Glow");
    EXPECT_TRUE(player->isPlayed);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(player->animator()->CurrentStateName(), "Glow");
    // No frame has passed since PlayOnce, so the state's time must still be exactly 0.
    EXPECT_FLOAT_EQ(player->animator()->CurrentNormalizedTime(), 0);
}

TEST(OnAnimationEndTest, EachCallbackRunsOncePerSetting) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.Add("Window");
    auto* end = go->AddComponent<OnAnimationEnd>();
    int first = 0, second = 0;
    end->action = [&] { ++first; };
    end->OnEnd();
    // The first call uses up the callback, so this second one must find nothing to run and return
    // quietly.
    end->OnEnd();
    EXPECT_EQ(first, 1);

    // A callback that sets the next one keeps it.
    end->action = [&] {
        // The first OnEnd raises the count from 1 to 2 and installs the next callback; the second
        // OnEnd adds 100, giving 102. If the field were emptied after the callback ran instead of
        // before, the new callback would be lost and the count would stop at 2.
        ++first;
        end->action = [&] { first += 100; };
    };
    end->OnEnd();
    end->OnEnd();
    EXPECT_EQ(first, 102);

    // Fired by the animation's own events.
    end->action = [&] { ++first; };
    end->action2 = [&] { ++second; };
    auto* animator = go->AddComponent<engine::Animator>();
    // These expectations need event times that are shares of the state's length. With a length of
    // 0.2 s, OnEnd2 falls at 0.1 s and OnEnd at 0.2 s, both within the 0.5 s run below. Read as
    // seconds, the event at 1.0 would not be reached.
    animator->SetController(Controller(R"({"states": [{"name": "Close", "length": 0.2,
        "events": [{"name": "OnEnd2", "time": 0.5}, {"name": "OnEnd", "time": 1.0}]}]})"));
    ui.Seconds(0.5);
    EXPECT_EQ(first, 103);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(end->action);
    EXPECT_FALSE(end->action2);
}

}  // namespace
