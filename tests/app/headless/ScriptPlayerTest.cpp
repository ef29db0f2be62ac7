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
    EXPECT_FALSE(log.Contains("\x1b"));
    EXPECT_EQ(player.framesRun(), 0);
}

}  // namespace
