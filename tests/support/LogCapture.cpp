/*
 * Replaces the log sink with one that stores lines, and keeps a flag per line telling whether a
 * test has asserted it. Clearing or destroying a capture passes the unasserted error lines to the
 * error ledger. Each capture puts back the sink it replaced, so nested captures must end in
 * reverse order of creation. A helper for temporary folders lives here too.
 */
#include "tests/support/LogCapture.h"

#include "tests/support/ErrorLines.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

namespace testsupport {

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
    // Runs parallel to lines: entry i belongs to line i, so both grow and are cleared together
    // under the mutex.
    std::vector<bool> asserted;

    // Without a level, lines of any level match. The loop goes on after the first hit, because
    // each matching line has to be flagged.
    size_t Match(const std::optional<engine::LogLevel>& level, const std::string& fragment) {
        std::lock_guard lock(mutex);
        size_t found = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (level && lines[i].level != *level) continue;
            if (lines[i].text.find(fragment) == std::string::npos) continue;
            asserted[i] = true;
            ++found;
        }
        return found;
    }

    void ReleaseUnasserted() {
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < lines.size(); ++i)
            if (!asserted[i] && IsErrorLine(lines[i].level, lines[i].text))
                ReportUnassertedError(lines[i].text);
        lines.clear();
        asserted.clear();
    }
};

LogCapture::LogCapture() : m_state(new State) {
    // The sink holds the state pointer rather than this, so the state must outlive the sink's time
    // in place.
    State* s = m_state;
    m_previous = engine::Log::SetSink([s](engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, text});
        s->asserted.push_back(false);
    });
}

LogCapture::~LogCapture() {
    // The old sink returns first, so no new line arrives while the state is emptied and deleted.
    engine::Log::SetSink(std::move(m_previous));
    m_state->ReleaseUnasserted();
    delete m_state;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool LogCapture::Contains(const std::string& fragment) const {
    return m_state->Match(std::nullopt, fragment) > 0;
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    return m_state->Match(level, fragment) > 0;
}

size_t LogCapture::Count(engine::LogLevel level) const {
    size_t n = 0;
    // Works on a copy from Lines and sets no flags.
    for (const auto& l : Lines())
        if (l.level == level) ++n;
    return n;
}

size_t LogCapture::Count(engine::LogLevel level, const std::string& fragment) const {
    return m_state->Match(level, fragment);
}

void LogCapture::Clear() {
    m_state->ReleaseUnasserted();
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("game-test-" + std::to_string(rd()));
        std::error_code ec;
        // Returns false when the name is already taken, so an existing folder is never adopted;
        // another random name is tried, up to 100 times.
        if (std::filesystem::create_directory(p, ec)) {
            m_path = p.string();
            return;
        }
    }
    throw std::runtime_error("could not make a temp dir");
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace testsupport
