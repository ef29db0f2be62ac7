#pragma once
// The game's switchable diagnostic log. Off unless set: with IsLog false every operation does
// nothing. When on, lines go to the engine's ordinary log channel; errors and warnings differ
// from other lines only by their colour tag "<color=#RRGGBB>...</color>", kept in the text.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tarvolen {

class Debugger {
public:
    static constexpr const char* RED = "#FF0000";
    static constexpr const char* TEST_COLOR = "#00FF00";
    static constexpr const char* WARNING_COLOR = "#FEC20A";

    // Starts off; a build with GAME_DEBUG_LOG starts it on.
    static bool IsLog();
    static void SetIsLog(bool on);

    template <class M>
    static void LogColor(std::string_view color, const M& message) {
        if (IsLog()) WriteColor(color, Text(message));
    }
    template <class M>
    static void LogError(const M& message) {
        LogColor(RED, message);
    }
    template <class M>
    static void LogTest(const M& message) {
        LogColor(TEST_COLOR, message);
    }
    template <class M>
    static void LogWarning(const M& message) {
        LogColor(WARNING_COLOR, message);
    }

    // "{0}", "{1}"... in the format take the arguments' text; "{{" and "}}" are braces.
    template <class... A>
    static void LogFormatColor(std::string_view color, std::string_view format, const A&... args) {
        if (IsLog()) WriteFormat(Wrap(color, format), {Text(args)...});
    }
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        if (IsLog()) WriteFormat(std::string(format), {Text(args)...});
    }

    // Kept quiet on purpose, also when the log is on: Log, the (format, object, int) form of
    // LogFormat, and Assert.
    template <class M>
    static void Log(const M&) {}
    template <class O>
    static void LogFormat(std::string_view, const O&, int) {}
    static void Assert(bool, std::string_view) {}

    // The text of a message: strings as they are, anything else as it prints.
    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::is_same_v<M, bool>) {
            return message ? "True" : "False";
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }

    // Fills "{n}" placeholders; one that names no argument stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    static std::string Wrap(std::string_view color, std::string_view text);
    static void WriteColor(std::string_view color, const std::string& text);
    static void WriteFormat(const std::string& format, const std::vector<std::string>& args);
};

}  // namespace tarvolen
