#pragma once
// How wide and tall a text is. Layout code asks this interface, so headless
// runs get the same answer every time from FixedFontMetrics and the desktop
// front end plugs in the real font's metrics (FontMetrics::Set).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
    float fontSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1;
    float wrapWidth = 0;  // 0 or less: no wrapping, only explicit line breaks
    std::string font;     // "" is the default font
};

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // The text broken into lines as drawn with `s` (at "\n" and, when wrapping, between words).
    virtual std::vector<std::string> Lines(std::string_view utf8, const TextSettings& s) const = 0;
    virtual float LineWidth(std::string_view utf8Line, const TextSettings& s) const = 0;
    virtual float LineHeight(const TextSettings& s) const = 0;
    // Width of the widest line and height of all lines; an empty text is 0 by 0.
    virtual Vector2 Measure(std::string_view utf8, const TextSettings& s) const;
};

// Every narrow character is half the font size wide, every wide one (CJK,
// kana, Hangul, full-width forms) the font size; a line is 1.25 font sizes
// tall times the line spacing. Wrapping breaks between words, anywhere between
// wide characters, and inside a word that alone is too long.
class FixedFontMetrics : public IFontMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.25f;

    std::vector<std::string> Lines(std::string_view utf8, const TextSettings& s) const override;
    float LineWidth(std::string_view utf8Line, const TextSettings& s) const override;
    float LineHeight(const TextSettings& s) const override;
    static bool IsWide(char32_t cp);
    // Full-width closing punctuation ("。", "，", "？", "）" ...): it hangs at the end of the line
    // before rather than starting a line of its own.
    static bool NeverStartsALine(char32_t cp);
};

class FontMetrics {
public:
    // The metrics of the current engine (FixedFontMetrics until set).
    static const IFontMetrics& Get();
    static void Set(std::shared_ptr<IFontMetrics> metrics);
};

}  // namespace engine
