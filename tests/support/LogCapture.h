#pragma once
// Collects what is logged while it lives, so a test can assert on log lines.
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
    bool Contains(const std::string& fragment) const;
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    size_t Count(engine::LogLevel level) const;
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
