/*
 * Sends each log line to one replaceable sink, or to stderr when none is set, and then to the
 * listeners in the order they were added. Sink and listeners have separate mutexes, and each is
 * held during the calls, so a callback must not log or change the registration it is called from.
 * Quote is independent of this and prepares outside text for a line.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
// These function-local statics are built on first use, so logging also works while other globals
// are still being initialised.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 0;
};
Listeners& AllListeners() {
    static Listeners listeners;
    return listeners;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // Sinks take a std::string, and a string_view need not end in the zero byte that %s relies on.
    std::string text(message);
    {
        std::lock_guard lock(SinkMutex());
        if (auto& sink = CurrentSink())
            sink(level, text);
        else
            std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
    // The sink's lock is already released here, so the two locks are never held together by Write.
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    for (auto& entry : listeners.list) entry.second(level, text);
}

int Log::AddListener(Sink listener) {
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    // Incremented before use, so the first id is 1. Ids of removed listeners are not handed out
    // again.
    const int id = ++listeners.nextId;
    listeners.list.emplace_back(id, std::move(listener));
    return id;
}

// Waits for a line being delivered on another thread; after it returns, the listener gets no more
// calls. An unknown id removes nothing.
void Log::RemoveListener(int id) {
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.list, [id](const auto& entry) { return entry.first == id; });
}

// `max` counts input bytes, so escapes can make the result longer. With "aé" (61 C3 A9) and max 2,
// the byte at 2 is a continuation, so keep drops to 1 and the result is "a" in quotes, then ... (3
// bytes).
std::string Log::Quote(std::string_view text, size_t max) {
    size_t keep = std::min(text.size(), max);
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    if (keep < text.size())
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    std::string out = "\"";
    for (char c : text.substr(0, keep)) {
        // Unsigned, because a signed char would make UTF-8 bytes negative and send them to the hex
        // branch; as it is they pass through unchanged.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", b);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    out += "\"";
    if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
