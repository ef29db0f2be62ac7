/*
 * Plays hand-built steps on a bare engine, without booting the game, and checks what they do to
 * the clock, the frame count and the log. Play returns false when a step fails the run, while an
 * unknown key only leaves a warning. The engine shares its clock with the test, so the test can
 * read the time after a step has moved it.
 */
#include "app/headless/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(ScriptPlayerTest, AnUnknownKeyIsReportedWithItsControlBytesEscaped) {
    testsupport::LogCapture log;
    engine::Engine eng(std::make_shared<engine::ManualClock>());
    headless::ScriptPlayer player(eng, 1.0 / 60.0, nullptr);
    headless::ScriptStep key{};
    key.kind = headless::ScriptStep::Kind::Key;
    key.text = "\x1b]0;title\x07";
    EXPECT_TRUE(player.Play({key}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "script: unknown key '\\x1b]0;title\\x07'"));
    // The raw escape byte may appear nowhere in the log, since it could act on the terminal that
    // shows it.
    EXPECT_FALSE(log.Contains("\x1b"));
    EXPECT_EQ(player.framesRun(), 0);
}

// Builds a step that needs only a kind and a duration, with its other fields value-initialised.
headless::ScriptStep Step(headless::ScriptStep::Kind kind, double seconds) {
    headless::ScriptStep s{};
    s.kind = kind;
    s.seconds = seconds;
    return s;
}

TEST(ScriptPlayerTest, AdvanceMovesTheDeviceClockWithoutRunningAFrame) {
    auto clock = std::make_shared<engine::ManualClock>(1773187080000);
    engine::Engine eng(clock);
    headless::ScriptPlayer player(eng, 1.0 / 60.0, nullptr);
    EXPECT_TRUE(player.Play({Step(headless::ScriptStep::Kind::Advance, 600)}));
    // 600 s are 600000 ms, so 1773187080000 becomes 1773187680000. The running time moves by the
    // same 600 s.
    EXPECT_EQ(clock->UtcMillis(), 1773187680000);
    EXPECT_DOUBLE_EQ(clock->RealSeconds(), 600);
    EXPECT_EQ(player.framesRun(), 0);
}

// Another clock cannot be moved: the step fails the run with a line, it is not silently skipped.
TEST(ScriptPlayerTest, AdvanceOnAClockThatCannotBeSetFails) {
    // Meets the engine's clock interface but offers no way to set the time, which the advance step
    // depends on.
    class FixedClock final : public engine::Clock {
    public:
        double RealSeconds() const override { return 0; }
        int64_t UtcMillis() const override { return 0; }
        int32_t LocalOffsetSeconds() const override { return 0; }
        void OnFrame(double) override {}
    };
    testsupport::LogCapture log;
    engine::Engine eng(std::make_shared<FixedClock>());
    headless::ScriptPlayer player(eng, 1.0 / 60.0, nullptr);
    EXPECT_FALSE(player.Play({Step(headless::ScriptStep::Kind::Advance, 1)}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "advance needs the hand-set clock"));
}

TEST(ScriptPlayerTest, NetRunsFramesUntilNoRequestIsOnItsWay) {
    engine::Engine eng(std::make_shared<engine::ManualClock>());
    headless::ScriptPlayer player(eng, 1.0 / 60.0, nullptr);
    // Busy for the first three looks, as a request and the one its reply sets off.
    int looks = 0;
    // The counter answers true on looks one to three and false on the fourth. A frame runs before
    // each look, so the step ends after four frames.
    player.SetNetBusy([&] { return ++looks <= 3; });
    EXPECT_TRUE(player.Play({Step(headless::ScriptStep::Kind::Net, 5)}));
    EXPECT_EQ(player.framesRun(), 4);

    // Nothing on its way still runs one frame: a request the step before set off goes out in it.
    headless::ScriptPlayer idle(eng, 1.0 / 60.0, nullptr);
    // A new player starts its frame count from zero, so the four frames above don't add to it.
    idle.SetNetBusy([] { return false; });
    EXPECT_TRUE(idle.Play({Step(headless::ScriptStep::Kind::Net, 5)}));
    EXPECT_EQ(idle.framesRun(), 1);
}

TEST(ScriptPlayerTest, NetFailsTheRunWhenTheRequestsOutlastIt) {
    testsupport::LogCapture log;
    engine::Engine eng(std::make_shared<engine::ManualClock>());
    headless::ScriptPlayer player(eng, 1.0 / 60.0, nullptr);
    // The requests never finish, so only the step's time limit can end it. The frame count is
    // checked only from below, as the test fixes no exact number.
    player.SetNetBusy([] { return true; });
    EXPECT_FALSE(player.Play({Step(headless::ScriptStep::Kind::Net, 0.1)}));
    EXPECT_GE(player.framesRun(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "still on their way after 1 s"));
}

}  // namespace
