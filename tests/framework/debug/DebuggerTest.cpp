/*
 * Checks the lines that Debugger sends to the engine log, read back through a LogCapture, and how
 * often FpsDebug rewrites its label. Debugger writes only while its static switch is on, so each
 * of its tests sets that switch before logging, either with SetIsLog or with a local DebugLogOn.
 */
#include "framework/debug/Debugger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/debug/FpsDebug.h"
#include "tests/framework/FrameworkTest.h"

using tarvolen::Debugger;

namespace {

TEST(DebuggerTest, SilentWhileOff) {
    testsupport::LogCapture capture;
    Debugger::SetIsLog(false);
    Debugger::LogError("lost");
    Debugger::LogWarning(3);
    Debugger::LogFormat("{0}", "x");
    Debugger::LogFormatColor(Debugger::RED, "{0}", "x");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebuggerTest, ColouredLinesGoToTheOrdinaryChannel) {
    fwtest::DebugLogOn on;
    testsupport::LogCapture capture;
    Debugger::LogError("boom");
    Debugger::LogWarning(std::string("careful"));
    Debugger::LogTest(42);
    Debugger::LogColor("#123456", true);
    Debugger::LogFormatColor(Debugger::WARNING_COLOR, "{0} of {1}", 3, "five");
    // Placeholders are filled by index, so {1}{0} gives ba; doubled braces come out single, and
    // {2} has no argument and stays as written.
    Debugger::LogFormat("plain {1}{0} {{0}} {2}", "a", "b");

    auto lines = capture.Lines();
    // Ends the test on a wrong count, because the loop below uses the number of captured lines to
    // index the six expected ones.
    ASSERT_EQ(lines.size(), 6u);
    const char* expected[] = {"<color=#FF0000>boom</color>",      "<color=#FEC20A>careful</color>",
                              "<color=#00FF00>42</color>",        "<color=#123456>True</color>",
                              "<color=#FEC20A>3 of five</color>", "plain ba {0} {2}"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i]);
        EXPECT_EQ(lines[i].level, engine::LogLevel::Info);
    }
    // Only its colour makes the first an error line: that is how tests must assert it.
    EXPECT_TRUE(capture.Contains("<color=#FF0000>boom</color>"));
}

TEST(DebuggerTest, SomeFormsStayQuietEvenWhenOn) {
    fwtest::DebugLogOn on;
    testsupport::LogCapture capture;
    Debugger::Log("x");
    // The argument types matter: a string and an int after the format stay quiet, while the two
    // strings in the test above are written.
    Debugger::LogFormat("{0}", "obj", 3);
    Debugger::Assert(false, "x");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(FpsDebugTest, ShowsTheRateAtMostFiveTimesASecond) {
    fwtest::EngineFixture env;
    engine::GameObject* go = engine::GameObject::Create("fps");
    auto* label = go->AddComponent<engine::Text>();
    auto* fps = go->AddComponent<tarvolen::FpsDebug>();
    fps->fps = label;
    int updates = 0;
    double lastLate = 0;
    for (int frame = 0; frame < 600; ++frame) {
        env.engine.Tick(1.0 / 60);
        // A changed lateTime marks a tick in which the label was refreshed, so the text is checked
        // just then.
        if (fps->lateTime != lastLate) {
            ++updates;
            lastLate = fps->lateTime;
            EXPECT_EQ(fps->fpsText(), "60") << "frame " << frame;
            EXPECT_EQ(label->text(), "60");
        }
    }
    // A refresh every 12 frames gives 50 in 600 frames and one every 13 gives 46, so the lower
    // bound allows for rounding that delays a refresh by a frame.
    EXPECT_GE(updates, 45);
    EXPECT_LE(updates, 50);  // ten seconds, at most five a second
}

}  // namespace
