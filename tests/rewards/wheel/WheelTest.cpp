// The lucky wheel: its arithmetic as tables, and the window from its shipped layout under the UI
// driver, from the video to the paid popup whose confirm closes the wheel too.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "rewards/GoldManager.h"
#include "rewards/RewardWindow.h"
#include "rewards/wheel/DiscspinningController.h"
#include "rewards/wheel/DiscspinningManager.h"
#include "rewards/wheel/DiscspinningWindow.h"
#include "rewards/wheel/RegisterWheel.h"
#include "rewards/wheel/WheelRules.h"
#include "tests/rewards/RewardsTest.h"

namespace {

namespace rw = rewards::wheel;
using T = UIWindowType;

// Each weight owns a run of r values as long as itself. In {0, 2, 0, 1} slot 1 owns 0 and 1 and
// slot 3 owns 2, while the zero weights own nothing and can't be drawn. An r equal to the total,
// or an empty table, yields -1.
TEST(WheelRules, TheWeightedDrawWalksTheRunningTotal) {
    struct Case {
        std::vector<int> weights;
        int r, slot;
    };
    const std::vector<Case> cases = {
        {{1, 3}, 0, 0},       {{1, 3}, 1, 1},  {{1, 3}, 2, 1}, {{1, 3}, 3, 1},  {{0, 2, 0, 1}, 0, 1},
        {{0, 2, 0, 1}, 2, 3}, {{1, 3}, 4, -1}, {{}, 0, -1},    {{-5, 2}, 0, 1},  // a negative weight counts
                                                                                 // as none
    };
    for (const auto& c : cases) EXPECT_EQ(rw::ChooseHit(c.weights, c.r), c.slot) << c.r;
    // The negative weight adds nothing: 1 + 3 = 4, not 2, in step with the draw above.
    EXPECT_EQ(rw::TotalWeight({1, 3, -2}), 4);
}

TEST(WheelRules, TheStopRestsOnTheSlotAfterTurnsForTheSound) {
    // Slot 4 of 6 lies at 4 x 60 = 240 degrees, and two whole turns add 720, which makes 960. The
    // time follows from a mean speed of 360 degrees a second, and the offset is how much longer
    // the turn lasts than the 2.5 s sound, about 0.17 s.
    rw::StopPlan p = rw::PlanStop(4, 6, 2.5f);
    EXPECT_FLOAT_EQ(p.angle, 960);
    EXPECT_FLOAT_EQ(p.totalTime, 960.f / 360);
    EXPECT_FLOAT_EQ(p.audioOffset, 960.f / 360 - 2.5f);
    // 360 / 7 is 51.43, cut to 51 before the one turn is added.
    EXPECT_FLOAT_EQ(rw::PlanStop(1, 7, 1.f).angle, 51 + 360);  // whole degrees
    // A sound under a second (or none) still turns the wheel once before it rests.
    EXPECT_FLOAT_EQ(rw::PlanStop(0, 6, 0.f).angle, 360);
    // 3 x 60 = 180 plus the one turn.
    EXPECT_FLOAT_EQ(rw::PlanStop(3, 6, 0.4f).angle, 540);
    // The easing covers the planned angle: 720/s falling to 0 over the time.
    float angle = 0, t = 0;
    const float dt = 1.f / 60;
    // Adds up frame steps at 60 a second until the planned angle is covered. The time can't match
    // exactly, since steps are whole frames and the last ones are held at the one-degree minimum,
    // hence the wide tolerance.
    while (angle < p.angle) {
        t += dt;
        angle += rw::StoppingStep(p.totalTime, t, dt);
    }
    EXPECT_NEAR(t, p.totalTime, 0.35f);
    // At t equal to the total time the easing alone would give 0, and a wheel just short of its
    // angle would never arrive.
    EXPECT_FLOAT_EQ(rw::StoppingStep(2, 2, dt), 1);  // never under a degree a frame
}

TEST(WheelRules, GoldAndLabels) {
    EXPECT_EQ(rw::GoldForItem("gold_300_discspinning"), 300);
    EXPECT_EQ(rw::GoldForItem("gold_10_discspinning"), 10);
    // Without the "_discspinning" ending the number isn't taken: the expected amount is 1, not
    // 999.
    EXPECT_EQ(rw::GoldForItem("gold_999"), 1);
    EXPECT_EQ(rw::SlotLabel("x10", 1), "x10");
    // The factor multiplies the number after the x, 10 x 3 = 30. The labels below, which aren't an
    // x followed by digits alone, come back unchanged.
    EXPECT_EQ(rw::SlotLabel("x10", 3), "x30");
    EXPECT_EQ(rw::SlotLabel("Jackpot", 3), "Jackpot");
    EXPECT_EQ(rw::SlotLabel("x1x", 3), "x1x");
    EXPECT_EQ(rw::SlotLabel("xabc", 3), "xabc");
}

// Drives the window inside a rewards environment. The environment is a member, so it is ready
// before the constructor body registers the wheel and still alive when the destructor body removes
// the manager.
class WheelWindowTest : public ::testing::Test {
protected:
    WheelWindowTest() {
        RegisterWheel();
        // A fixed seed makes the drawn slots the same on each run.
        engine::Random::Shared().InitState(7);
    }
    ~WheelWindowTest() override {
        // Removes the manager at once, so that its spin record can't reach the next test, which
        // may expect a count starting from zero.
        if (auto* m = engine::GameObject::FindObjectOfType<DiscspinningManager>())
            engine::GameObject::DestroyImmediate(m->gameObject());
    }
    std::string P(T type, const std::string& child) { return r.P(type, child); }
    // Dereferences the window, so Open must have succeeded first.
    DiscspinningController& Wheel() { return *window->controller.Get(); }
    void Open() {
        window = r.ui().ShowWindow<DiscspinningWindow>(T::Discspinning_Page);
        ASSERT_NE(window, nullptr);
    }

    rwtest::RewardsEnv r;
    // Null until Open has shown the window.
    DiscspinningWindow* window = nullptr;
};

TEST_F(WheelWindowTest, TheShippedTableFillsSixSlotsWithTheirLabels) {
    Open();
    EXPECT_EQ(Wheel().FilledSlots(), 6);
    EXPECT_EQ(r.driver().TextOf(P(T::Discspinning_Page, "Panel/Wheel/Disc/Slots/5/Text")), "x300");
    EXPECT_FALSE(r.driver().IsActive(P(T::Discspinning_Page, "Panel/StopButton")));
}

TEST_F(WheelWindowTest, AWatchedVideoSpinsStopPaysTheSlotAndConfirmClosesBoth) {
    Open();
    r.AdReady(true);
    // Read before the video, so that the payout can be checked as a difference, whatever gold the
    // environment starts with.
    const int gold = GoldManager::Instance()->GetGold();
    ASSERT_TRUE(r.driver().Tap(P(T::Discspinning_Page, "Panel/VideoButton")));
    r.FinishVideo(engine::platform::AdShowOutcome::Reward);
    EXPECT_EQ(Wheel().state.get(), DiscspinningState::Rotating);
    EXPECT_FALSE(r.driver().IsActive(P(T::Discspinning_Page, "Panel/CloseButton")));
    // The back key cannot close it while it turns.
    window->OnClickClose();
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Discspinning_Page));
    r.driver().Seconds(0.5);
    ASSERT_TRUE(r.driver().Tap(P(T::Discspinning_Page, "Panel/StopButton")));
    // The prize is fixed when stop is tapped, not when the wheel rests, so it can be read here and
    // compared with the resting angle later.
    const std::string hit = Wheel().itemid;
    ASSERT_FALSE(hit.empty());
    window->OnClickStop();  // a second stop plans nothing more
    EXPECT_EQ(Wheel().itemid.get(), hit);
    // Must outlast the whole stopping turn, as the reward popup is checked right after it.
    r.driver().Seconds(8);
    EXPECT_EQ(Wheel().state.get(), DiscspinningState::Stopped);
    // At rest with the hit slot under the pointer: slot k at k x 360 / n degrees.
    int k = -1;
    // Finds the slot that holds the prize. If none did, k would stay -1 and the angle check would
    // fail at -60.
    for (const auto& [slot, id] : Wheel().id2name.get())
        if (id == hit) k = slot;
    const float rest = Wheel().wheel->transform().localEulerZ();
    // fmod drops whole turns: a rest at 840 degrees counts as 120, which is slot 2 of six at 60
    // degrees each.
    EXPECT_NEAR(std::fmod(rest, 360.f), k * 60.f, 0.01f) << hit;
    ASSERT_TRUE(r.ui().GetWindowIsOpen(T::Reward_Page));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + rw::GoldForItem(hit));
    EXPECT_EQ(DiscspinningManager::Instance()->Record().count, 1);
    ASSERT_TRUE(r.driver().Tap(P(T::Reward_Page, "Panel/ConfirmSingleButton")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Discspinning_Page));
}

TEST_F(WheelWindowTest, AVideoNotWatchedLeavesTheWheelStoppedAndTheWindowOpen) {
    Open();
    r.AdReady(true);
    ASSERT_TRUE(r.driver().Tap(P(T::Discspinning_Page, "Panel/VideoButton")));
    // A skipped video must not start the turn, so both the video and the close button remain
    // usable.
    r.FinishVideo(engine::platform::AdShowOutcome::Skip);
    EXPECT_EQ(Wheel().state.get(), DiscspinningState::Stopped);
    EXPECT_TRUE(r.driver().IsActive(P(T::Discspinning_Page, "Panel/VideoButton")));
    ASSERT_TRUE(r.driver().Tap(P(T::Discspinning_Page, "Panel/CloseButton")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Discspinning_Page));
}

TEST_F(WheelWindowTest, AWheelWithoutSlotsOffersNoSpinAndAllZeroWeightsStillStop) {
    Open();
    // An empty table stands for a wheel with nothing to win; tapping the video button must then
    // log a warning.
    Wheel().LoadConfig({});
    ASSERT_TRUE(r.driver().Tap(P(T::Discspinning_Page, "Panel/VideoButton")));
    EXPECT_TRUE(r.env.log.Contains(engine::LogLevel::Warning, "the wheel has no slot"));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Lock_Page));

    // The unknown item is dropped together with its weight of 5, which leaves two slots whose
    // weights add up to 0.
    Wheel().LoadConfig({{{"gold_10_discspinning", 0}, {"gold_30_discspinning", 0}, {"nope", 5}}});
    EXPECT_EQ(Wheel().FilledSlots(), 2);
    EXPECT_TRUE(
        r.env.log.Contains(engine::LogLevel::Warning, "\"nope\" is not in the reward item catalogue"));
    // Called straight on the controller, so no video is needed here.
    Wheel().StartRotate();
    Wheel().StopRotate([](const std::string&) {});
    // With no positive weight either slot will do; what counts is that one is chosen and the wheel
    // comes to rest.
    EXPECT_TRUE(Wheel().itemid.get() == "gold_10_discspinning" ||
                Wheel().itemid.get() == "gold_30_discspinning");
    r.driver().Seconds(6);
    EXPECT_EQ(Wheel().state.get(), DiscspinningState::Stopped);
    EXPECT_TRUE(r.env.log.Contains(engine::LogLevel::Warning, "no slot has a positive weight"));
}

}  // namespace
