/*
 * Checks single tweens from creation to completion or kill by ticking an engine with fixed steps
 * and reading the animated values back. Factories return a handle, settings are chained onto it,
 * and the value moves when the engine ticks. The tests cover start timing, delays, time scale,
 * pausing, killing by handle or by target, value kinds, and exceptions or new tweens inside
 * callbacks. The last test has no fixture, since it needs a process state with no engine.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/LogCapture.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using testsupport::LogCapture;

namespace {

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    GameObject* go = GameObject::Create("Brush");
    // Refers into go, so neither tr nor X() may be used once a test has destroyed that object.
    engine::Transform& tr = go->transform();

    void Run(double seconds, double step = 0.125) {
        // The margin stops rounding from adding a frame: ten steps of 0.1 sum to slightly less
        // than 1, which a plain t < seconds would answer with an eleventh tick.
        for (double t = 0; t < seconds - 1e-9; t += step) engine.Tick(step);
    }
    float X() const { return tr.localPosition().x; }
};

// Starts a tween from inside a frame, as game code does.
class Starter : public engine::Component {
public:
    std::function<void()> fn;

protected:
    void Update() override {
        // Empties fn before calling it, so the action runs in one frame only, and the callable
        // stays alive as a temporary until it returns.
        if (fn) std::exchange(fn, nullptr)();
    }
};

}  // namespace

TEST_F(TweenTest, ValueFollowsItsCurveAndLandsExactlyOnTheEnd) {
    struct Case {
        Ease ease;
        // Seconds into the 2 s tween, not a fraction: OutQuad at 0.5 has t = 0.25 and gives 1 -
        // 0.75^2 = 0.4375, hence 43.75. Use multiples of 0.125, or Run overshoots the moment.
        double at;
        float expected;
    };
    // 0 -> 100 over 2 s.
    const Case cases[] = {
        {Ease::Linear, 0.5, 25.f},       {Ease::Linear, 1.5, 75.f},        {Ease::OutQuad, 0.5, 43.75f},
        {Ease::InSine, 1.0, 29.289322f}, {Ease::OutBack, 1.0, 108.76975f}, {Ease::InCubic, 1.0, 12.5f},
    };
    for (const Case& c : cases) {
        // Each case shares the transform, and the last one left it at 100, which would otherwise
        // become the next start value.
        tr.SetLocalPosition({0, 0, 0});
        int completes = 0;
        Tween t = Tween::LocalMoveX(tr, 100, 2).SetEase(c.ease).OnComplete([&] { ++completes; });
        Run(c.at);
        EXPECT_NEAR(X(), c.expected, 1e-3) << ToString(c.ease) << " at " << c.at;
        EXPECT_TRUE(t.IsActive());
        Run(2 - c.at);
        // Exact, unlike the check midway: the last step must land on the end value without
        // rounding error.
        EXPECT_EQ(X(), 100.f) << ToString(c.ease);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        engine.Tick(0.125);
        EXPECT_EQ(completes, 1) << "completes once";
    }
}

TEST_F(TweenTest, CallbacksComeInOrderAndTheDefaultEaseIsOutQuad) {
    std::vector<std::string> calls;
    // No ease is set here. Halfway through, the setter gets 0.75, which is OutQuad's value at 0.5;
    // Linear would give 0.5.
    Tween::To<float>([] { return 0.f; }, [&](float v) { calls.push_back("set " + std::to_string(v)); }, 1.f,
                     0.25f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); });
    engine.Tick(0.125);
    engine.Tick(0.125);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "set 0.750000", "update", "set 1.000000", "update",
                                               "complete"}));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsThereAndAdvancesFromTheNext) {
    auto* starter = go->AddComponent<Starter>();
    bool started = false;
    starter->fn = [&] {
        Tween::LocalMoveX(tr, 100, 1).SetEase(Ease::Linear).OnStart([&] { started = true; });
    };
    // The tween is created in this frame's Update, so it starts but spends none of the 0.25 s. One
    // made between frames, as in the test above, already moves in its first Tick.
    engine.Tick(0.25);
    EXPECT_TRUE(started);
    EXPECT_EQ(X(), 0.f);
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(X(), 25.f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreATimeScaleOfZero) {
    GameObject* other = GameObject::Create("Toast");
    Tween scaled = Tween::LocalMoveX(tr, 100, 1).SetEase(Ease::Linear);
    Tween unscaled = Tween::LocalMoveX(other->transform(), 100, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Run(0.5);
    EXPECT_EQ(X(), 0.f);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 50.f);
    // The unscaled tween has now had its full second, while the scaled one has had none and must
    // still be alive.
    Run(0.5);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());
    engine::Time::SetTimeScale(0.5);
    Run(1);
    EXPECT_FLOAT_EQ(X(), 50.f) << "half speed";
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    int starts = 0;
    Tween t = Tween::LocalMoveX(tr, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.25);
    EXPECT_EQ(starts, 0);
    // Waiting out a delay counts as playing; only Pause turns this off.
    EXPECT_TRUE(t.IsPlaying());
    tr.SetLocalPosition({60, 0, 0});  // moved while the tween waits
    // The delay is used up exactly at the end of this frame, so the tween starts with no time
    // spent and x is still 60.
    Run(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(X(), 60.f);
    Run(0.5);
    // 60 + (100 - 60) * 0.5. A start value read at creation would give 50.
    EXPECT_FLOAT_EQ(X(), 80.f);
    // Neither Elapsed nor Duration includes the 0.5 s delay.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    int completes = 0;
    Tween a = Tween::LocalMoveX(tr, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Run(0.25);
    a.Kill();
    Run(0.5);
    EXPECT_FLOAT_EQ(X(), 25.f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a.IsActive());

    // Complete before it even started: the delay is skipped.
    Tween b = Tween::LocalMoveX(tr, -10, 1).SetDelay(5).OnComplete([&] { ++completes; });
    // Takes effect at once, without a Tick, and runs the complete callback.
    b.Kill(true);
    EXPECT_EQ(X(), -10.f);
    EXPECT_EQ(completes, 1);
    // The handle is dead by now, so neither call may fire the callback again.
    b.Kill(true);
    b.Complete();
    EXPECT_EQ(completes, 1);
    b.SetEase(Ease::InBack).Play();  // calls on a dead handle do nothing
    EXPECT_EQ(engine::TweenManager::Of(engine).ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllOfATargetLeavesOtherTargetsRunning) {
    GameObject* other = GameObject::Create("Other");
    int completes = 0;
    Tween::LocalMoveX(tr, 100, 1).OnComplete([&] { ++completes; });
    Tween::Scale(tr, 2.f, 1).OnComplete([&] { ++completes; });
    Tween keep = Tween::LocalMoveX(other->transform(), 100, 1);
    auto* anchor = go->AddComponent<Starter>();
    float value = 0;
    // A getter and setter name no object, so SetTarget supplies the one that KillAll matches on.
    Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1).SetTarget(anchor);

    // Two, not three: the tween tied to anchor is left out although that component sits on the
    // same object.
    EXPECT_EQ(Tween::KillAll(tr), 2);
    EXPECT_EQ(Tween::KillAll(anchor, true), 1);
    EXPECT_EQ(value, 1.f) << "completed on kill";
    EXPECT_EQ(Tween::KillAll(tr), 0);
    Run(1);
    EXPECT_EQ(completes, 0);
    // No frame ran before the kill, so the scale never left its start.
    EXPECT_EQ(tr.localScale(), Vector3::One());
    EXPECT_EQ(other->transform().localPosition().x, 100.f);
    EXPECT_FALSE(keep.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweenSilently) {
    LogCapture log;
    int calls = 0;
    Tween moving =
        Tween::LocalMove(tr, {100, 100, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    auto* anchor = go->AddComponent<Starter>();
    // On the heap and freed at the end, so that it outlives every frame in which the getter or
    // setter might run.
    float* value = new float(0);
    Tween number = Tween::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.f, 1)
                       .SetTarget(anchor);
    Run(0.25);
    calls = 0;
    GameObject::Destroy(go);  // gone at the end of this frame
    // Destroy takes effect at the end of the frame, so the move still steps once here and accounts
    // for the single call expected below.
    engine.Tick(0.125);
    GameObject::DestroyImmediate(GameObject::Create("unrelated"));
    Run(1);
    EXPECT_EQ(calls, 1) << "only the frame before the destroy took effect";
    EXPECT_FALSE(moving.IsActive());
    // This tween never touches go; it dies because its target was a component on it.
    EXPECT_FALSE(number.IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    delete value;
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    Tween t = Tween::LocalMoveX(tr, 100, 1).SetEase(Ease::Linear);
    Run(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(X(), 25.f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5);
    // 25 + 50: play resumes from where it stopped and does not catch up on the paused second.
    EXPECT_FLOAT_EQ(X(), 75.f);
}

TEST_F(TweenTest, RelativeSnappingAndEveryValueKind) {
    tr.SetLocalPosition({5, 1, 0});
    // Relative makes the end 5 + 10 = 15, so x is 5 + 10 * 0.375 = 8.75 below; an absolute end of
    // 10 would give 6.875. The move in y runs at the same time, so each of the two must leave the
    // other axis alone.
    Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetRelative();
    Tween::LocalMoveY(tr, 10, 1).SetEase(Ease::Linear).SetSnapping();
    int count = 0;
    Vector2 v2{0, 0};
    Color color{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    Tween::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    Tween::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {4, -8}, 1).SetEase(Ease::Linear);
    Tween::To<Color>([&] { return color; }, [&](Color c) { color = c; }, {0, 0, 1, 0}, 1)
        .SetEase(Ease::Linear);
    Tween::ToAlpha([&] { return faded; }, [&](Color c) { faded = c; }, 0, 1).SetEase(Ease::Linear);
    Tween::LocalRotateZ(tr, 90, 1).SetEase(Ease::Linear);
    Run(0.375);
    EXPECT_FLOAT_EQ(X(), 8.75f);
    EXPECT_EQ(tr.localPosition().y, 4.f) << "1 + 9 * 0.375 = 4.375, snapped";
    EXPECT_EQ(count, 4) << "3.75 rounds to 4";
    EXPECT_EQ(v2, Vector2(1.5f, -3));
    EXPECT_FLOAT_EQ(color.r, 0.625f);
    EXPECT_FLOAT_EQ(color.b, 0.375f);
    EXPECT_FLOAT_EQ(faded.a, 0.625f);
    EXPECT_EQ(faded.r, 0.2f) << "only alpha moves";
    EXPECT_FLOAT_EQ(tr.localEulerZ(), 33.75f);
    Run(0.625);
    EXPECT_EQ(X(), 15.f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(color, Color(0, 0, 1, 0));
}

TEST_F(TweenTest, WorldMovesUnderAScaledParent) {
    GameObject* child = GameObject::Create("Child", go);
    tr.SetLocalScale({2, 2, 1});
    tr.SetLocalPosition({10, 0, 0});
    // The target is in world space. The child starts at the parent's x of 10, so halfway to 30 is
    // 20, and (20 - 10) / 2 gives the local 5.
    Tween::Move(child->transform(), {30, 40, 0}, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(child->transform().position().x, 20, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().x, 5, 1e-4) << "world 20 is local 5 under the parent";
    Run(0.5);
    EXPECT_NEAR(child->transform().position().x, 30, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 40, 1e-4);
}

TEST_F(TweenTest, FaultsInGameCodeAreLoggedAndOtherTweensGoOn) {
    LogCapture log;
    Tween::LocalMoveX(tr, 100, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    // A tween that can't read its value is dropped, not retried, as the IsActive check shows.
    Tween broken =
        Tween::To<float>([]() -> float { throw std::runtime_error("bad getter"); }, [](float) {}, 1.f, 1);
    GameObject* other = GameObject::Create("Other");
    Tween::LocalMoveX(other->transform(), 100, 0.5f);
    Run(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad getter"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(other->transform().localPosition().x, 100.f);
}

TEST_F(TweenTest, ATweenMayKillItselfOrStartAnotherFromItsCallbacks) {
    Tween self;
    int updates = 0;
    // Captured by reference because self is assigned after the lambda is made; the callback first
    // runs during Run, when the handle is set.
    self = Tween::LocalMoveX(tr, 100, 1).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    bool chained = false;
    GameObject* other = GameObject::Create("Other");
    // The follow-up is created while the finished tween's callback is still running, so tweens
    // must be addable at that point.
    Tween::LocalMoveX(other->transform(), 1, 0.125f).OnComplete([&] {
        Tween::LocalMoveX(other->transform(), 2, 0.125f).OnComplete([&] { chained = true; });
    });
    Run(1);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(chained);
    EXPECT_EQ(other->transform().localPosition().x, 2.f);
}

TEST(TweenWithoutEngine, FactoriesLogAndGiveAnInertHandle) {
    LogCapture log;
    float v = 0;
    Tween t = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.f, 1).SetEase(Ease::Linear);
    EXPECT_FALSE(t.IsActive());
    // Even a completing kill must not reach the setter, so v keeps its 0.
    t.Kill(true);
    EXPECT_EQ(v, 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine"));
}
