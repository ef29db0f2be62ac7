#include "tests/support/LogCapture.h"

#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

namespace testsupport {

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : m_state(new State) {
    State* s = m_state;
    m_previous = engine::Log::SetSink([s](engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    engine::Log::SetSink(std::move(m_previous));
    delete m_state;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    for (const auto& l : Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(engine::LogLevel level) const {
    size_t n = 0;
    for (const auto& l : Lines())
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->lines.clear();
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("game-test-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) {
            m_path = p.string();
            return;
        }
    }
    throw std::runtime_error("could not make a temp dir");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace testsupport
