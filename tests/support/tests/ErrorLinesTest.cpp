/*
 * Checks how logged errors that no test asserted turn into test failures. The cases log lines,
 * some under a LogCapture, then read PendingUnassertedErrors and empty it through
 * FailOnUnassertedErrors. A live capture keeps its lines off that pending list; when it ends or is
 * cleared, the errors no text lookup matched move there. The list outlives a case, so each has to
 * leave it empty.
 */
#include "tests/support/ErrorLines.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

using engine::Log;
using engine::LogLevel;
using testsupport::LogCapture;
using testsupport::PendingUnassertedErrors;

namespace {

// Takes what the listener would fail on now (one failure per line), so these cases leave it clean.
std::vector<std::string> Drain() {
    // Copied first, because reporting empties the pending list.
    auto lines = PendingUnassertedErrors();
    testing::TestPartResultArray failures;
    {
        // While this lives, failures land in the array instead of failing the running test. Its
        // scope closes before the size check, or a mismatch there would be swallowed too.
        testing::ScopedFakeTestPartResultReporter intercept(&failures);
        testsupport::FailOnUnassertedErrors("here");
    }
    EXPECT_EQ(static_cast<size_t>(failures.size()), lines.size());
    return lines;
}

}  // namespace

TEST(ErrorLineListener, AnErrorLoggedWithoutACaptureFailsTheTestWithTheLine) {
    Log::Error("the board lost a cell");
    EXPECT_NONFATAL_FAILURE(testsupport::FailOnUnassertedErrors("during this test"),
                            "no LogCapture asserted (capture it and assert the line): the board lost a cell");
    EXPECT_TRUE(PendingUnassertedErrors().empty()) << "each line fails once";
}

TEST(ErrorLineListener, WhichLinesCountAsErrors) {
    struct Case {
        LogLevel level;
        const char* text;
        bool error;
    } cases[] = {
        {LogLevel::Error, "plain error", true},
        {LogLevel::Info, "<color=#FF0000>debug error</color>", true},
        {LogLevel::Info, "<color=#FEC20A>debug warning</color>", false},
        {LogLevel::Info, "text <color=#FF0000>red inside</color>", false},
        {LogLevel::Warning, "a warning", false},
        {LogLevel::Info, "an info line", false},
    };
    // Draining on every pass keeps one case's line out of the next count. An Info line counts only
    // when the red tag opens it: the same tag after "text " gives 0.
    for (const auto& c : cases) {
        Log::Write(c.level, c.text);
        auto lines = Drain();
        EXPECT_EQ(lines.size(), c.error ? 1u : 0u) << c.text;
    }
}

TEST(ErrorLineListener, ACapturedErrorCountsOnlyOnceALookupByItsTextMatchedIt) {
    struct Case {
        const char* name;
        void (*check)(const LogCapture&);
        // Lines still pending once the capture is gone, in the order logged.
        std::vector<std::string> unasserted;
    } cases[] = {
        {"matched by level and text",
         [](const LogCapture& log) { EXPECT_TRUE(log.Contains(LogLevel::Error, "cell 3")); },
         {"bad cell 4"}},
        {"matched by text alone", [](const LogCapture& log) { EXPECT_TRUE(log.Contains("bad cell")); }, {}},
        {"a count says nothing of which line",
         [](const LogCapture& log) { EXPECT_EQ(log.Count(LogLevel::Error), 2u); },
         {"bad cell 3", "bad cell 4"}},
        {"a count of the line asserts what it counted",
         [](const LogCapture& log) { EXPECT_EQ(log.Count(LogLevel::Error, "cell 4"), 1u); },
         {"bad cell 3"}},
        {"a miss asserts nothing",
         [](const LogCapture& log) { EXPECT_FALSE(log.Contains(LogLevel::Warning, "cell 3")); },
         {"bad cell 3", "bad cell 4"}},
    };
    for (const auto& c : cases) {
        {
            // The capture has to end before Drain, since its end hands the lines over. Looking up
            // "bad cell" matches both errors and leaves none; "cell 3" leaves "bad cell 4".
            LogCapture log;
            Log::Error("bad cell 3");
            Log::Error("bad cell 4");
            Log::Warning("odd cell 5");
            c.check(log);
            EXPECT_TRUE(PendingUnassertedErrors().empty())
                << c.name << ": nothing reaches the listener while captured";
        }
        EXPECT_EQ(Drain(), c.unasserted) << c.name;
    }
}

TEST(ErrorLineListener, ClearHandsUnassertedErrorsOverBeforeForgettingThem) {
    LogCapture log;
    Log::Error("first run");
    log.Clear();
    EXPECT_EQ(Drain(), std::vector<std::string>{"first run"});
    // The capture goes on recording after Clear; this line is matched before the next Clear, so
    // nothing is handed over.
    Log::Error("second run");
    EXPECT_TRUE(log.Contains("second run"));
    log.Clear();
    EXPECT_TRUE(Drain().empty());
}

TEST(ErrorLineListener, AnInnerCaptureAnswersForItsOwnLines) {
    LogCapture outer;
    {
        // The newest capture takes the line, and its end passes it to the listener, not to the
        // outer capture.
        LogCapture inner;
        Log::Error("inner line");
    }
    EXPECT_EQ(Drain(), std::vector<std::string>{"inner line"})
        << "the outer capture cannot assert it any more";
    EXPECT_FALSE(outer.Contains("inner line"));
}
