/*
 * Runs particle systems and a trail through simulated frames and checks how many dots or points
 * are left, when systems stop and what copies keep. The particle tests create an inactive object
 * through OneShot, change its settings, then activate it, because a system may start playing the
 * moment it becomes active. Run advances the engine in fixed steps of 0.125 s, so counts and stop
 * times can be worked out from rate, duration and lifetime.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using engine::ParticleSystem;
using testsupport::LogCapture;

namespace {

// Counts the stop events that reach a component on the same object, as opposed to a listener added
// to the system.
class StopRelay : public engine::Component, public engine::ParticleSystemEventReceiver {
public:
    int stops = 0;
    void OnParticleSystemStopped(ParticleSystem&) override { ++stops; }
};

class ParticleTest : public ::testing::Test {
protected:
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    double now = 0;

    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.125) {
            // Moved on before the tick, so a callback during the tick reads the time at which that
            // frame ends.
            now += 0.125;
            engine.Tick(0.125);
        }
    }
    // Made inactive so the settings are in place before it plays on awake.
    ParticleSystem* OneShot(const std::string& name, float delay, float duration, float lifetime) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Callers that want a looping system switch this back on before activating the object.
        ps->main().loop = false;
        ps->main().startDelay = delay;
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        // At 40 a second, a tick of 0.125 s emits 5 dots.
        ps->emission().rateOverTime = 40;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, AOneShotEndsAfterDelayDurationAndLifetimeAndSaysSo) {
    ParticleSystem* ps = OneShot("Fireworks", 0.25f, 1, 0.5f);
    auto* relay = ps->gameObject()->AddComponent<StopRelay>();
    std::vector<double> stoppedAt;
    // Expected at 0.25 + 1 + 0.5 = 1.75 s: the delay, then the emission, then the life of the last
    // dot.
    ps->AddStoppedListener([&](ParticleSystem&) { stoppedAt.push_back(now); });
    ps->gameObject()->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    Run(0.25);
    EXPECT_EQ(ps->particleCount(), 0) << "still in its start delay";
    Run(0.5);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 20) << "40 a second for half a second";
    // It is now 1.625 s. Emission ended at 1.25 s, and a dot born then lives until 1.75 s.
    Run(0.875);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "the last dots are still alive";
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(stoppedAt.empty());
    Run(0.125);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stoppedAt, std::vector<double>{1.75});
    EXPECT_EQ(relay->stops, 1);
    Run(1);
    EXPECT_EQ(stoppedAt.size(), 1u);
    // The start on awake counts as a Play, while running out by itself adds no entry.
    EXPECT_EQ(ps->History(), std::vector<std::string>{"Play"});
}

TEST_F(ParticleTest, StopEndsEmissionAtOnceAndTheEventFollowsTheLastDot) {
    ParticleSystem* ps = OneShot("Moving", 0, 5, 0.5f);
    ps->main().loop = true;
    int stops = 0;
    ps->AddStoppedListener([&](ParticleSystem&) { ++stops; });
    ps->gameObject()->SetActive(true);
    Run(1);
    EXPECT_TRUE(ps->isPlaying()) << "a looping system plays on";
    // After Stop the two questions get different answers: isPlaying turns false at once, while
    // IsAlive stays true until the last dot has died. Those dots live 0.5 s, so the event is due
    // after the second of the two runs of 0.25 s.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Run(0.25);
    EXPECT_EQ(stops, 0);
    Run(0.25);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(0.25);
    // Clearing removes the dots at once, and the stop event has arrived by the end of the next
    // tick.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.125);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(ps->History(), (std::vector<std::string>{"Play", "Stop", "Play", "Stop(clear)"}));
}

TEST_F(ParticleTest, EmissionSwitchAndBurstsPerCycle) {
    // A lifetime of 10 s outlasts the test, so no dot dies and the count is the sum of the bursts.
    ParticleSystem* ps = OneShot("Sparks", 0, 0.5f, 10);
    ps->main().loop = true;
    ps->emission().rateOverTime = 0;
    ps->emission().burstCount = 3;
    ps->gameObject()->SetActive(true);
    Run(0.125);
    EXPECT_EQ(ps->particleCount(), 3);
    // At 0.625 s the second cycle, which began at 0.5 s, has added its 3 dots.
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 6) << "a burst at the start of each cycle";
    ps->emission().enabled = false;
    Run(1);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_FALSE(ps->isEmitting());
    ps->emission().enabled = true;
    // It is now 1.75 s. The cycles begun at 1.0 and 1.5 s passed while emission was off, and the
    // next starts at 2.0 s, so nothing is due yet.
    Run(0.125);
    EXPECT_EQ(ps->particleCount(), 6) << "cycles passed while off are not made up";
}

TEST_F(ParticleTest, DotsAreDeterministicFadeAndFollowTheTransform) {
    ParticleSystem* a = OneShot("A", 0, 1, 1);
    ParticleSystem* b = OneShot("B", 0, 1, 1);
    // Neither system is given a seed, and the comparison below relies on both drawing the same
    // random speeds. They differ just in their transforms.
    for (ParticleSystem* ps : {a, b}) {
        ps->main().startSpeed.mode = engine::MinMaxValue::Mode::TwoConstants;
        ps->main().startSpeed.constantMin = 10;
        ps->main().startSpeed.constantMax = 20;
        ps->main().startColor = {1, 0, 0, 0.8f};
        ps->main().startSize = 4;
    }
    b->transform().SetLocalScale({2, 2, 2});
    b->transform().SetLocalPosition({100, 0, 0});
    a->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    Run(0.5);
    auto da = a->LiveDots(), db = b->LiveDots();
    ASSERT_EQ(da.size(), 20u);
    ASSERT_EQ(db.size(), da.size());
    for (size_t i = 0; i < da.size(); ++i) {
        // The dots are reported with the transform applied: b is scaled by 2 and moved by 100
        // along x, so its dots lie at 100 + 2x. Size is scaled too, from 4 to 8.
        EXPECT_NEAR(db[i].position.x, 100 + 2 * da[i].position.x, 1e-3);
        EXPECT_NEAR(db[i].position.y, 2 * da[i].position.y, 1e-3);
        EXPECT_FLOAT_EQ(db[i].size, 8);
        EXPECT_EQ(db[i].color.a, da[i].color.a);
        float distance = engine::Vector3::Distance(da[i].position, {});
        // The fastest dot moves 20 a second and is at most 0.5 s old, so it is at most 10 away.
        EXPECT_LE(distance, 20 * 0.5f + 1e-3);
    }
    EXPECT_LT(da.front().color.a, da.back().color.a) << "older dots are fainter";
    // The first dot was born within the first tick, so it is at least 0.375 s into its life of 1
    // s. At most 0.625 of its starting alpha of 0.8 is left.
    EXPECT_LE(da.front().color.a, 0.8f * 0.625f + 1e-4);
    a->Stop(true);
    // Playing again after a clear starts the random sequence over, so the dot at the same index
    // lands in exactly the same place.
    a->Play();
    Run(0.5);
    auto again = a->LiveDots();
    ASSERT_EQ(again.size(), da.size());
    EXPECT_EQ(again[3].position, da[3].position) << "the same seed gives the same dots";
}

TEST_F(ParticleTest, HidingStopsAndClearsAndCopiesKeepTheSettings) {
    LogCapture log;
    ParticleSystem* ps = OneShot("Lizi", 0, 1, 1);
    ps->main().playOnAwake = false;
    ps->main().startColor = {0, 1, 0, 1};
    ps->renderer().sortingOrder = 7;
    ps->SetRandomSeed(42);
    // The object is still inactive, so this is refused with a warning and is not remembered for
    // when it is shown.
    ps->Play();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active"));
    ps->gameObject()->SetActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "not on awake";
    // Visible means shown in the scene, whether or not it is playing.
    EXPECT_TRUE(ps->IsVisible());
    ps->Play();
    Run(0.25);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsVisible());

    ps->gameObject()->SetActive(true);
    ps->Play();
    // Copied while the original plays. The copy takes the settings and the seed but neither the
    // playing state nor the history, and with playOnAwake off it does not start by itself.
    GameObject* copy = GameObject::Instantiate(ps->gameObject());
    auto* c = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->main().startColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(c->renderer().sortingOrder, 7);
    EXPECT_EQ(c->randomSeed(), 42u);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(c->History().empty());
}

TEST_F(ParticleTest, ATrailFollowsItsObjectForItsTimeAndClearsWhenHidden) {
    GameObject* brush = GameObject::Create("Brush");
    auto* trail = brush->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetWidthMultiplier(0.95f);
    for (int i = 1; i <= 4; ++i) {
        brush->transform().SetLocalPosition({i * 10.f, 0, 0});
        Run(0.125);
    }
    // Points were added at 0.125, 0.25, 0.375 and 0.5 s. At 0.5 s the first is 0.375 s old and is
    // dropped, while the second, exactly 0.25 s old, is kept.
    ASSERT_EQ(trail->Points().size(), 3u) << "points older than its time are dropped";
    EXPECT_EQ(trail->Points().back().position.x, 40.f);
    EXPECT_EQ(trail->Points().front().position.x, 20.f);
    Run(0.125);
    ASSERT_EQ(trail->Points().size(), 2u) << "standing still adds no point";
    EXPECT_EQ(trail->Points().back().position.x, 40.f);
    // Points already laid down keep ageing with emission off, so 0.5 s is enough to empty a trail
    // of 0.25 s.
    trail->SetEmitting(false);
    Run(0.5);
    EXPECT_TRUE(trail->Points().empty());
    trail->SetEmitting(true);
    Run(0.125);
    brush->SetActive(false);
    // Checked without a tick in between: hiding clears the trail at once.
    EXPECT_TRUE(trail->Points().empty());
    auto* copy = GameObject::Instantiate(brush)->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->widthMultiplier(), 0.95f);
}
