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

    // Replaces the sink (thread safe); returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

const char* ToString(LogLevel level);

}  // namespace engine
