/*
 * Collects logged error lines in one shared ledger and turns them into GoogleTest failures. The
 * base sink prints each line to stderr and enters the error lines, and other code can enter lines
 * directly. The listener empties the ledger when a test ends, and holds back lines found at a
 * test's start until the suite ends. The listener has to be installed before the tests run.
 */
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace testsupport {
namespace {

struct Ledger {
    std::mutex mutex;
    std::vector<std::string> lines;
};

Ledger& TheLedger() {
    static Ledger ledger;
    return ledger;
}

// Empties the ledger under the lock and hands the lines over, so callers report them without
// holding it.
std::vector<std::string> TakeAll() {
    auto& l = TheLedger();
    std::lock_guard lock(l.mutex);
    return std::exchange(l.lines, {});
}

class ErrorLineListener : public testing::EmptyTestEventListener {
    // Lines from a suite's set-up or from between tests belong to the suite, not to the next test.
    void OnTestStart(const testing::TestInfo&) override {
        auto stray = TakeAll();
        m_suiteLines.insert(m_suiteLines.end(), stray.begin(), stray.end());
    }
    void OnTestEnd(const testing::TestInfo&) override { FailOnUnassertedErrors("during this test"); }
    void OnTestSuiteEnd(const testing::TestSuite&) override {
        // Puts the held-back lines into the ledger again, so one call reports them along with
        // those from the suite's tear-down.
        for (auto& line : m_suiteLines) ReportUnassertedError(line);
        m_suiteLines.clear();
        FailOnUnassertedErrors("outside the suite's tests");
    }

    std::vector<std::string> m_suiteLines;
};

}  // namespace

bool IsErrorLine(engine::LogLevel level, const std::string& text) {
    // The debug log writes its errors at info level, told apart only by their colour tag.
    static const std::string kDebugError = "<color=#FF0000>";
    // rfind with position 0 matches only at the start, so a colour tag further into the text
    // doesn't count.
    return level == engine::LogLevel::Error || text.rfind(kDebugError, 0) == 0;
}

void ReportUnassertedError(const std::string& text) {
    auto& l = TheLedger();
    std::lock_guard lock(l.mutex);
    l.lines.push_back(text);
}

std::vector<std::string> PendingUnassertedErrors() {
    auto& l = TheLedger();
    std::lock_guard lock(l.mutex);
    return l.lines;
}

void FailOnUnassertedErrors(const char* when) {
    for (const auto& line : TakeAll())
        ADD_FAILURE() << "an error line was logged " << when
                      << " that no LogCapture asserted (capture it and assert the line): " << line;
}

void InstallErrorLineListener() {
    engine::Log::SetSink([](engine::LogLevel level, const std::string& text) {
        std::fprintf(stderr, "[%s] %s\n", engine::ToString(level), text.c_str());
        if (IsErrorLine(level, text)) ReportUnassertedError(text);
    });
    // GoogleTest takes ownership of the listener. End events reach listeners in reverse order, so
    // its failures are raised before the default printer sums up the test.
    testing::UnitTest::GetInstance()->listeners().Append(new ErrorLineListener);
}

}  // namespace testsupport
