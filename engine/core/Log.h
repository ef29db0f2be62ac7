#pragma once
// The engine's log sink. Game code logs through its debug log, which writes here.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Outside text (a stored value, a server reply) as a log line may hold it: in double quotes,
    // control bytes, quotes and backslashes escaped (so it can never end the line or forge
    // another), and cut after `max` bytes with the size it had. A cut never splits a UTF-8
    // character.
    static std::string Quote(std::string_view text, size_t max = kQuotedBytes);
    static constexpr size_t kQuotedBytes = 200;

    // Replaces the sink (thread safe); returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

    // Observers of every line besides the sink (an on-screen log, say); they run on the thread
    // that logs, after the sink, and must not log themselves. Returns the id to remove it by.
    static int AddListener(Sink listener);
    static void RemoveListener(int id);
};

const char* ToString(LogLevel level);

}  // namespace engine
