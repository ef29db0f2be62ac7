/*
 * Breaks text into lines and measures it from per-character advances scaled by the font size.
 * Lines splits at newlines, gathers each paragraph into tokens, and fits them one by one against
 * the wrap width; Measure builds on that result. FontMetrics answers from the current engine's
 * UISystem, or from a static fallback when there is no engine.
 */
#include "engine/ui/FontMetrics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

// At font size 14 and spacing 1, "ab\nc" is 14 wide (two advances of 7) and 35 tall (two lines of
// 17.5).
Vector2 IFontMetrics::Measure(std::string_view text, const TextSettings& s) const {
    if (text.empty()) return {0, 0};
    auto lines = Lines(text, s);
    float w = 0;
    for (auto& l : lines) w = std::max(w, LineWidth(l, s));
    return {w, LineHeight(s) * static_cast<float>(lines.size())};
}

bool FixedFontMetrics::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals .. Yi
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

float FixedFontMetrics::LineHeight(const TextSettings& s) const {
    return s.fontSize * kLineHeight * s.lineSpacing;
}

float FixedFontMetrics::LineWidth(std::string_view line, const TextSettings& s) const {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t cp = utf8::Next(line, i);
        if (cp == '\r') continue;
        w += s.fontSize * (IsWide(cp) ? kWideAdvance : kNarrowAdvance);
    }
    return w;
}

bool FixedFontMetrics::NeverStartsALine(char32_t cp) {
    switch (cp) {
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0x3011:  // 】
        case 0xFF01:  // ！
        case 0xFF09:  // ）
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF1F:  // ？
            return true;
        default:
            return false;
    }
}

std::vector<std::string> FixedFontMetrics::Lines(std::string_view text, const TextSettings& s) const {
    std::vector<std::string> out;
    if (text.empty()) return out;
    auto advance = [&](char32_t cp) { return s.fontSize * (IsWide(cp) ? kWideAdvance : kNarrowAdvance); };
    // The small slack keeps rounding in the summed advances from breaking a line that exactly
    // fills the width.
    const float limit = s.wrapWidth + 0.001f;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // With "\r\n" endings the carriage return would otherwise stay in the line and count as a
        // narrow character.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (s.wrapWidth <= 0) {
            out.emplace_back(para);
        } else {
            // Tokens: runs of spaces, words of narrow characters, single wide characters.
            std::string line, pending;
            // Spaces wait in pending until a following token fits on the same line. A break or the
            // paragraph's end drops them, so wrapped lines carry no trailing spaces.
            float lineW = 0, pendingW = 0;
            // Tells a blank paragraph, which must still give one empty line, from one whose lines
            // are already out.
            bool any = false;
            auto flush = [&] {
                out.push_back(line);
                line.clear();
                lineW = 0;
                pending.clear();
                pendingW = 0;
                any = true;
            };
            // At font size 10 and wrap width 30, "ab cd ef" fills 10, then 25 with the space and
            // "cd". Adding " ef" would make 40, so "ab cd" is flushed and "ef" starts the next
            // line.
            auto place = [&](const std::string& tok, const std::vector<char32_t>& cps, float w) {
                if (line.empty() && pending.empty() && w <= limit) {
                    line = tok;
                    lineW = w;
                    return;
                }
                if (lineW + pendingW + w <= limit) {
                    line += pending + tok;
                    lineW += pendingW + w;
                    pending.clear();
                    pendingW = 0;
                    return;
                }
                // With only leading spaces so far there is no line to emit; flushing would add an
                // empty row.
                if (!line.empty()) flush();
                pending.clear();
                pendingW = 0;
                if (w <= limit) {
                    line = tok;
                    lineW = w;
                    return;
                }
                // Too long for any line: break inside it.
                for (char32_t cp : cps) {
                    float a = advance(cp);
                    // The empty check puts at least one character on each line, even when the wrap
                    // width is narrower than that character.
                    if (!line.empty() && lineW + a > limit) flush();
                    utf8::Append(line, cp);
                    lineW += a;
                }
            };
            std::string tok;
            std::vector<char32_t> cps;
            float tokW = 0;
            auto endWord = [&] {
                if (tok.empty()) return;
                place(tok, cps, tokW);
                tok.clear();
                cps.clear();
                tokW = 0;
            };
            for (size_t i = 0; i < para.size();) {
                char32_t cp = utf8::Next(para, i);
                if (cp == ' ' || cp == '\t') {
                    endWord();
                    pending += static_cast<char>(cp);
                    pendingW += advance(cp);
                } else if (IsWide(cp)) {
                    endWord();
                    std::string one;
                    utf8::Append(one, cp);
                    // The mark joins the line without a width check, so the line may exceed the
                    // wrap width. After a space it is placed like any other token.
                    if (NeverStartsALine(cp) && !line.empty() && pending.empty()) {
                        line += one;
                        lineW += advance(cp);
                    } else {
                        place(one, {cp}, advance(cp));
                    }
                } else {
                    utf8::Append(tok, cp);
                    cps.push_back(cp);
                    tokW += advance(cp);
                }
            }
            endWord();
            if (!line.empty() || !any) out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        // A final newline leaves start at the text's end, which yields one more empty paragraph:
        // "a\n" gives "a" and "".
        start = nl + 1;
    }
    return out;
}

const IFontMetrics& FontMetrics::Get() {
    static FixedFontMetrics fallback;
    if (!Engine::Current()) return fallback;
    return UISystem::Get().fontMetrics();
}

void FontMetrics::Set(std::shared_ptr<IFontMetrics> metrics) {
    UISystem::Get().SetFontMetrics(std::move(metrics));
}

}  // namespace engine
