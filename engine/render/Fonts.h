#pragma once
// The desktop's fonts: DejaVu for Latin text, a CJK font for what DejaVu
// lacks, and a drawn box for what neither has. Shared by drawing and by the
// font metrics that UI layout asks, so both wrap and measure alike.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontMetrics.h"

struct _TTF_Font;

namespace engine::render {

class FontLibrary {
public:
    static FontLibrary& Shared();

    struct Run {
        int face;  // 0 regular, 1 bold, 2 fallback; -1: no font has these glyphs
        std::string text;
        int codePoints;
    };
    // Faces: 0 regular, 1 bold, 2 fallback.
    _TTF_Font* Font(int face, int px);
    std::vector<Run> Runs(std::string_view line, bool bold, int px);
    float LineWidth(std::string_view line, bool bold, int px);
    float LineSkip(bool bold, int px);
    // Text broken at "\n" and, when wrapWidth > 0, between words or wide characters.
    std::vector<std::string> Lines(std::string_view text, bool bold, int px, float wrapWidth);
    bool Available() const { return m_ready; }
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    bool m_ready = false;
    std::string m_paths[3];
    struct Entry {
        int face, px;
        _TTF_Font* font;
    };
    std::vector<Entry> m_fonts;
};

// Real font metrics for UI layout (plug in with engine::FontMetrics::Set).
class TtfFontMetrics : public IFontMetrics {
public:
    std::vector<std::string> Lines(std::string_view utf8, const TextSettings& s) const override;
    float LineWidth(std::string_view utf8Line, const TextSettings& s) const override;
    float LineHeight(const TextSettings& s) const override;
};

// UTF-8 decoding that never fails: a bad byte reads as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine::render
