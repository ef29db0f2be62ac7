/*
 * Drives Animator components through simulated frames and compares the events they raise, with
 * their times, against exact lists. The fixture writes one controller file, loads it into an
 * animator on a fresh object, and steps the engine by 0.125 s at a time. Listeners append a line
 * of text per event to a shared list, so order, time and current state are checked together. A
 * separate test feeds malformed controllers to AnimatorController::FromJson and checks which
 * values replace the bad ones and what is logged.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorEvent;
using engine::GameObject;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Lengths are in seconds, but event and curve times are fractions of the state: "Half" at 0.5 of a
// 0.5 s state fires after 0.25 s. Normal loops, OnPointerDown leads on to Normal, and Close has
// neither a loop nor a next state. Glow sits alone on layer 1, so it runs beside whatever layer 0
// plays. The timings expected in the tests are worked out from these numbers.
const char* kButton = R"({
  "defaultState": "Normal",
  "states": [
    {"name": "Normal", "length": 1, "loop": true, "events": [{"name": "Tick", "time": 0.5}]},
    {"name": "OnPointerDown", "length": 0.5, "next": "Normal",
     "events": [{"name": "OnEnd", "time": 1}, {"name": "Half", "time": 0.5}]},
    {"name": "Close", "length": 0.25},
    {"name": "Glow", "layer": 1, "length": 2, "loop": true,
     "look": {"alpha": [[0, 1], [0.5, 0], [1, 1]], "scale": [[0, 1], [1, [2, 3]]],
              "tint": [[0, "#FF0000"], [1, "#0000FF"]]}}
  ]
})";

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Hears the events of its own object, as the game's animation relays do.
class Relay : public engine::Component, public engine::AnimatorEventReceiver {
public:
    std::vector<std::string>* log = nullptr;
    // Runs inside the event callback, which lets a test play another state or destroy the object
    // in the middle of the animator's own update.
    std::function<void(Animator&, const AnimatorEvent&)> also;
    void OnAnimatorEvent(Animator& a, const AnimatorEvent& e) override {
        if (log) log->push_back("relay " + e.name);
        if (also) also(a, e);
    }
};

// Runs a function once from Update, so that a test can act in the middle of a frame rather than
// between two ticks.
class Starter : public engine::Component {
public:
    std::function<void()> fn;

protected:
    void Update() override {
        // The exchange empties fn before the call, so later frames find nothing to run.
        if (fn) std::exchange(fn, nullptr)();
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    TempDir assets;
    // Members are initialised in the order they are declared, so the engine already exists when
    // GameObject::Create runs on the next line.
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    GameObject* go = GameObject::Create("Button");
    Animator* animator = nullptr;
    std::vector<std::string> events;
    double now = 0;

    void SetUp() override {
        engine::Resources::SetRoot(assets.Path());
        std::filesystem::create_directories(assets.Path() + "/Animator/Button");
        Write(assets.Path() + "/Animator/Button/Button.json", kButton);
        animator = go->AddComponent<Animator>();
        ASSERT_TRUE(animator->SetController("Animator/Button/Button"));
    }
    void TearDown() override { engine::Resources::SetRoot(""); }

    // Steps in eighths of a second, which binary floating point holds exactly, so the times add up
    // without rounding and can be compared as text. The 1e-9 keeps a rounded duration from adding
    // a step: 0.375 gives three ticks. The clock moves before the tick, so an event is stamped
    // with the end of the frame that raised it.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.125) {
            now += 0.125;
            engine.Tick(0.125);
        }
    }
    void Listen(Animator* a) {
        a->AddEventListener([this](Animator& an, const AnimatorEvent& e) {
            events.push_back((e.kind == AnimatorEvent::Kind::StateEnd ? "end " : "") + e.name + "@" +
                             std::to_string(now).substr(0, 5) + " in " + an.CurrentStateName(e.layer));
        });
    }
};

}  // namespace

TEST_F(AnimatorTest, AStateRaisesItsEventsAndItsEndOnTimeThenGoesOn) {
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
    EXPECT_EQ(animator->CurrentStateName(1), "Glow");
    Listen(animator);
    animator->Play("OnPointerDown");
    Run(0.375);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.75f);
    // Brings the total to 0.625 s. OnPointerDown ends at 0.5 s and Normal follows, so the
    // remaining 0.125 s is an eighth of Normal's 1 s length.
    Run(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"Half@0.250 in OnPointerDown", "OnEnd@0.500 in OnPointerDown",
                                                "end OnPointerDown@0.500 in OnPointerDown"}));
    EXPECT_EQ(animator->CurrentStateName(), "Normal") << "its next state";
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.125f);

    events.clear();
    animator->SetSpeed(2);
    // The length takes the speed into account: 1 s at speed 2 is 0.5 s.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    animator->Play("Close");
    // Close lasts 0.25 s, or 0.125 s at speed 2, so a single tick from 0.625 s reaches its end at
    // 0.75 s.
    Run(0.125);
    EXPECT_EQ(events, (std::vector<std::string>{"end Close@0.750 in Close"}));
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "Close") << "no next state: it holds its last frame";
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 1.f);
    EXPECT_EQ(events.size(), 1u) << "the end is raised once";
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryCycle) {
    Listen(animator);
    // The list holds no "end" line, as a looping state passes from one cycle to the next without
    // ending. Normalized time keeps counting across cycles and is not wrapped to 0..1, so 2.75
    // means three quarters through the third cycle.
    Run(2.75);
    EXPECT_EQ(events, (std::vector<std::string>{"Tick@0.500 in Normal", "Tick@1.500 in Normal",
                                                "Tick@2.500 in Normal"}));
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 2.75f);
}

TEST_F(AnimatorTest, ReceiversOnTheObjectHearEventsBeforeListeners) {
    auto* relay = go->AddComponent<Relay>();
    relay->log = &events;
    animator->AddEventListener(
        [&](Animator&, const AnimatorEvent& e) { events.push_back("listener " + e.name); });
    GameObject* other = GameObject::Create("Elsewhere");
    other->AddComponent<Relay>()->log = &events;  // another object's relay hears nothing
    animator->Play("Close");
    Run(0.25);
    // Close has no events of its own in the controller. What is heard is its end, which carries
    // the name of the state.
    EXPECT_EQ(events, (std::vector<std::string>{"relay Close", "listener Close"}));
}

TEST_F(AnimatorTest, PlayingAnotherStateFromAnEventDropsTheRestOfTheOld) {
    Listen(animator);
    auto* relay = go->AddComponent<Relay>();
    // The relay is called before the listener, so the listener already finds Close as the current
    // state when it notes "Half". OnEnd and the end of OnPointerDown are missing from the list
    // because that state was left at 0.25 s. Close then runs its full 0.25 s and ends at 0.5 s.
    relay->also = [](Animator& a, const AnimatorEvent& e) {
        if (e.name == "Half") a.Play("Close");
    };
    animator->Play("OnPointerDown");
    Run(0.75);
    EXPECT_EQ(events, (std::vector<std::string>{"Half@0.250 in Close", "end Close@0.500 in Close"}));
}

TEST_F(AnimatorTest, AStatePlayedDuringAFrameAdvancesFromTheNext) {
    Listen(animator);
    auto* starter = go->AddComponent<Starter>();
    // Starts halfway in, at 0.5, from within a frame. Had the same frame also moved the new state
    // on, its normalized time would be 0.75 after the tick, since 0.125 s is a quarter of its 0.5
    // s length.
    starter->fn = [&] { animator->Play("OnPointerDown", 0, 0.5f); };
    // Ticks directly instead of through Run, so the test's clock stays at 0 and the event is
    // stamped 0.000.
    engine.Tick(0.125);
    EXPECT_EQ(animator->CurrentStateName(), "OnPointerDown");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Half@0.000 in OnPointerDown"}))
        << "an event at the start time fires";
    // Plays lists explicit calls to Play. The default state entered when the controller was set is
    // not among them.
    ASSERT_EQ(animator->Plays().size(), 1u);
    EXPECT_EQ(animator->Plays()[0].state, "OnPointerDown");
    EXPECT_FLOAT_EQ(animator->Plays()[0].normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorsIgnorePlayAndStartOverWhenShown) {
    LogCapture log;
    animator->Play("OnPointerDown");
    Run(0.25);
    animator->SetEnabled(false);
    // A disabled animator has no current state, so the name is empty. Enabling it again enters the
    // default state from time 0 and does not resume OnPointerDown.
    EXPECT_EQ(animator->CurrentStateName(), "");
    animator->Play("Close");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active and enabled"));
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.f);
    go->SetActive(false);
    Run(0.5);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.f);
    animator->Play("Missing");
    // Glow exists, but on layer 1, and asking for it on layer 0 does not fall back to its own
    // layer.
    animator->Play("Glow", 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Play(\"Glow\") ignored: layer 0 has no such state"));
    animator->Play("Glow", -1, 0.25f);  // any layer: its own
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(1), 0.25f);
    // Playing on layer 1 left layer 0 alone.
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
}

TEST_F(AnimatorTest, ParametersAreRecordedAndCopiesKeepOnlyTheirSettings) {
    animator->SetTrigger("Pressed");
    animator->SetBool("Open", true);
    animator->SetInteger("Step", 3);
    animator->SetFloat("Blend", 0.5f);
    EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
    animator->ResetTrigger("Pressed");
    EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Step"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    // An integer that was not set reads as 0.
    EXPECT_EQ(animator->GetInteger("Unset"), 0);

    animator->SetSpeed(3);
    // The play, the listener and the parameters are put in place before the copy is made, so the
    // checks can tell what it takes over. Controller and speed carry across. The parameters, the
    // record of plays and the running state do not, so the copy begins in Normal.
    animator->Play("Close");
    Listen(animator);
    GameObject* copy = GameObject::Instantiate(go);
    Animator* a2 = copy->GetComponent<Animator>();
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->controller(), animator->controller());
    EXPECT_FLOAT_EQ(a2->speed(), 3.f);
    EXPECT_EQ(a2->CurrentStateName(), "Normal");
    EXPECT_FALSE(a2->GetBool("Open"));
    EXPECT_TRUE(a2->Plays().empty());
    a2->Play("Close");
    // Both animators play Close to its end here, at 0.25 s / 3 each. The single event is the
    // original's; a listener carried into the copy would have made it two.
    Run(0.25);
    EXPECT_EQ(events.size(), 1u) << "listeners stay with the original";
}

TEST_F(AnimatorTest, TheLookFollowsItsCurves) {
    Run(0.5);  // Glow at a quarter of its cycle
    engine::AnimatorLook look = animator->CurrentLook(1);
    ASSERT_TRUE(look.alpha && look.scale && look.tint);
    // Alpha goes from 1 at time 0 to 0 at time 0.5, so at 0.25 it is halfway, 0.5.
    EXPECT_FLOAT_EQ(*look.alpha, 0.5f);
    // Scale goes from 1 on every axis to (2, 3). A quarter of the way gives 1.25 and 1.5, and z
    // stays 1 because the second key has just two numbers.
    EXPECT_FLOAT_EQ(look.scale->x, 1.25f);
    EXPECT_FLOAT_EQ(look.scale->y, 1.5f);
    EXPECT_FLOAT_EQ(look.scale->z, 1.f);
    // A quarter of the way from red to blue leaves 0.75 red and brings 0.25 blue.
    EXPECT_FLOAT_EQ(look.tint->r, 0.75f);
    EXPECT_FLOAT_EQ(look.tint->b, 0.25f);
    // Normal defines no look, so its alpha is empty rather than a default value.
    EXPECT_FALSE(animator->CurrentLook(0).alpha);
}

TEST_F(AnimatorTest, AnAnimatorMayDestroyItsObjectFromItsOwnEvent) {
    auto* relay = go->AddComponent<Relay>();
    // The animator, the relay and the listener list belong to the object destroyed here, while the
    // animator is still raising the event. It must stop there: the listener that would be next in
    // line is not called, and later ticks go on without the object.
    relay->also = [](Animator& a, const AnimatorEvent&) { GameObject::DestroyImmediate(a.gameObject()); };
    int after = 0;
    animator->AddEventListener([&](Animator&, const AnimatorEvent&) { ++after; });
    animator->Play("Close");
    Run(0.5);
    EXPECT_EQ(after, 0);
}

TEST(AnimatorControllerAsset, BadFilesAndValuesAreLoggedAndSafe) {
    LogCapture log;
    // A controller has to be a JSON object. With anything so basic wrong there is no controller at
    // all, whereas bad values inside an object cost a warning each and are replaced or dropped.
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::ordered_json::array(), "list"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "animator controller 'list'"));
    // Packs one mistake of each kind into a single controller. Bad numbers and flags fall back to
    // defaults, an event time past the end is pulled back to 1, and entries that cannot be used
    // are left out: the second A, the state without a name, the event without a name and the
    // malformed key.
    auto c =
        AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({"defaultState": "Nope", "states": [
        {"name": "A", "length": -2, "loop": "yes", "speed": -1, "layer": 99, "next": "Ghost",
         "events": [{"name": "e", "time": 1.5}, {"time": 0.2}], "look": {"alpha": [[0, "x"], [1, 0.5]]}},
        {"name": "A", "length": 9},
        {"length": 1},
        {"name": "B", "layer": 1, "length": 0.5}
    ]})"),
                                     "bad");
    ASSERT_NE(c, nullptr);
    // Of the four entries, the first A and B remain.
    ASSERT_EQ(c->states().size(), 2u);
    const engine::AnimatorState* a = c->FindState("A");
    EXPECT_EQ(a->length, 0.f);
    EXPECT_FALSE(a->loop);
    EXPECT_EQ(a->speed, 1.f);
    EXPECT_EQ(a->layer, 0);
    EXPECT_EQ(a->next, "");
    ASSERT_EQ(a->events.size(), 1u);
    EXPECT_EQ(a->events[0].time, 1.f);
    // The key with "x" is gone and the one after it is kept, so one bad key does not cost the
    // whole curve.
    ASSERT_EQ(a->alpha.keys.size(), 1u);
    EXPECT_EQ(c->layerCount(), 2);
    // The named default does not exist, so the first state found on each layer takes its place.
    EXPECT_EQ(c->DefaultState(0)->name, "A");
    EXPECT_EQ(c->DefaultState(1)->name, "B");
    for (const char* fragment :
         {"state 'A': length must be a number of seconds", "state 'A': loop must be true or false",
          "state 'A': speed must be 0 or more", "state 'A': layer must be an integer from 0 to 15",
          "event 'e' lies outside 0..1", "an event needs a name and a time",
          "a key of look 'alpha' is malformed", "state 'A' is listed twice", "a state without a name",
          "next state 'Ghost' is not on its layer", "defaultState names no state"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, fragment)) << fragment;

    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    Write(dir.Path() + "/broken.json", "{ not json");
    auto* animator = GameObject::Create("x")->AddComponent<Animator>();
    // A file that cannot be parsed is an error and one that is not there is a warning.
    // SetController returns false for both, and the animator is left without a controller.
    EXPECT_FALSE(animator->SetController("broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "resource 'broken' is not valid JSON"));
    EXPECT_FALSE(animator->SetController("missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource not found: 'missing'"));
    animator->Play("A");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no controller"));
    engine::Resources::SetRoot("");
}
