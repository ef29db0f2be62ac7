#pragma once
// Collects what is logged while it lives, so a test can assert on log lines. An error line it
// collected counts as expected only once a Contains call has matched it; the others reach the
// error-line listener (ErrorLines.h) when the capture is cleared or dies, and fail the test.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // True when a line holds the fragment; every line it matches counts as asserted.
    bool Contains(const std::string& fragment) const;
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    // Counts lines; asserts none of them (a count does not say which error was logged).
    size_t Count(engine::LogLevel level) const;
    // Counts the lines of that level holding the fragment, and asserts them.
    size_t Count(engine::LogLevel level, const std::string& fragment) const;
    // Forgets the lines; unasserted error lines among them go to the listener first.
    void Clear();

private:
    struct State;
    State* m_state;
    engine::Log::Sink m_previous;
};

// A fresh folder under the system temp dir, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace testsupport
