/*
 * Holds the log switch and builds the lines that the header's templates send to the engine log.
 * The templates test the switch before making any text; the write functions here do not test it
 * again.
 */
#include "framework/debug/Debugger.h"

#include <atomic>
#include <charconv>

#include "engine/core/Log.h"

namespace tarvolen {
namespace {

#ifdef TARVOLEN_DEBUG_LOG_DEFAULT
constexpr bool kStartsOn = true;
#else
constexpr bool kStartsOn = false;
#endif

std::atomic<bool>& Switch() {
    // Made on first use, so code running during static initialisation can already read the switch.
    static std::atomic<bool> on{kStartsOn};
    return on;
}

}  // namespace

bool Debugger::IsLog() {
    // Relaxed order is enough, as the flag guards no other data.
    return Switch().load(std::memory_order_relaxed);
}
void Debugger::SetIsLog(bool on) {
    Switch().store(on, std::memory_order_relaxed);
}

std::string Debugger::Wrap(std::string_view color, std::string_view text) {
    std::string out = "<color=";
    out += color;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

void Debugger::WriteColor(std::string_view color, const std::string& text) {
    // Not passed through Format, so braces in a message stay as they are.
    engine::Log::Info(Wrap(color, text));
}

void Debugger::WriteFormat(const std::string& format, const std::vector<std::string>& args) {
    engine::Log::Info(Format(format, args));
}

std::string Debugger::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are taken first, so "{{0}}" gives "{0}" and not the argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                // "{0}" or "{0:format}" / "{0,width}": the index is what matters here.
                size_t end = inner.find_first_of(":,");
                // With the single argument "7", "{0:N2}" has the digits "0" and gives "7"; the
                // format part is dropped. "{1}" fails the range test, so its brace is copied and
                // the rest follows as plain text.
                std::string_view digits = inner.substr(0, end);
                size_t index = 0;
                auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() &&
                    index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace tarvolen
