#pragma once
// Fills "{0}"-style placeholders, as the game's texts and log values write them:
//   {0} {1} ...   the argument at that index
//   {1:0000}      an integer (or a number rounded half away from zero) with at
//                 least as many digits as zeros, zeros in front
//   {0:D2}        the same for integers, with the digit count given
//   {{ and }}     a literal brace
// A placeholder without its argument, a pattern not listed above, and a stray or
// unclosed brace are left in the text as they are, with a warning.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text };

    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, bool>) FormatArg(T v)
        : m_kind(Kind::Signed), m_signed(v) {}  // NOLINT: built from any argument
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : m_kind(Kind::Unsigned), m_unsigned(v) {}                           // NOLINT
    FormatArg(bool v) : m_kind(Kind::Text), m_text(v ? "True" : "False") {}  // NOLINT
    FormatArg(char c) : m_kind(Kind::Text), m_text(1, c) {}                  // NOLINT
    FormatArg(float v) : m_kind(Kind::Float), m_double(v) {}                 // NOLINT
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}               // NOLINT
    FormatArg(const char* s) : m_kind(Kind::Text), m_text(s ? s : "") {}     // NOLINT
    FormatArg(std::string_view s) : m_kind(Kind::Text), m_text(s) {}         // NOLINT
    FormatArg(const std::string& s) : m_kind(Kind::Text), m_text(s) {}       // NOLINT

    // The argument's text with a pattern ("" for none); false when the pattern does not apply.
    bool Write(std::string_view pattern, std::string& out) const;

private:
    Kind m_kind;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_double = 0;
    std::string m_text;
};

std::string FormatArgs(std::string_view text, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};  // never empty
    return FormatArgs(text, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace engine
