/*
 * Splits UTF-8 text into lines, picks a font face for each stretch of it and measures the result,
 * keeping the opened SDL_ttf fonts in one shared object. Runs walks a line with NextCodePoint and
 * asks Font for the faces to test; LineWidth adds up those runs, and Lines calls LineWidth to
 * decide where to wrap. TtfFontMetrics turns TextSettings into a bold flag and a pixel size and
 * forwards to the same object. When SDL_ttf did not start, Font gives null and sizes are estimated
 * from the pixel size.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::render {

// Needs i < s.size() and moves i on by at least one byte, so loops over a text end. After a bad
// sequence it steps one byte and tries again from the next. Example: C3 A9 has length 2, C3 & 1F =
// 3, and (3 << 6) | 29 hex gives E9 hex.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Earlier entries win; an empty string means that none exists.
static std::string FirstExisting(std::initializer_list<const char*> list) {
    for (const char* p : list)
        if (std::filesystem::exists(p)) return p;
    return {};
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("text drawing is off: ") + TTF_GetError());
        return;
    }
    m_paths[0] = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    m_paths[1] = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    // Without a bold file, bold text uses the regular one, so it keeps its glyphs and loses only
    // the weight.
    if (m_paths[1].empty()) m_paths[1] = m_paths[0];
    m_paths[2] = FirstExisting(
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"});
    if (m_paths[0].empty()) Log::Warning("no DejaVu font found; texts fall back or show as boxes");
    m_ready = true;
}

// Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
FontLibrary::~FontLibrary() {
    for (auto& e : m_fonts)
        if (e.font) TTF_CloseFont(e.font);
    m_fonts.clear();
    if (m_ready) TTF_Quit();
}

// The library owns the returned font, so callers must not close it. A failed open is stored as
// null too, so each face and size is tried and logged once. Sizes are clamped before the lookup: 2
// and 4 share one entry.
_TTF_Font* FontLibrary::Font(int face, int px) {
    if (!m_ready || face < 0 || face > 2) return nullptr;
    px = std::clamp(px, 4, 400);
    for (auto& e : m_fonts)
        if (e.face == face && e.px == px) return e.font;
    TTF_Font* f = m_paths[face].empty() ? nullptr : TTF_OpenFont(m_paths[face].c_str(), px);
    if (!f && !m_paths[face].empty())
        Log::Warning("font " + m_paths[face] + " could not be opened: " + TTF_GetError());
    m_fonts.push_back({face, px, f});
    return f;
}

// Neighbouring code points with the same face are merged, and the runs joined together give the
// line back byte for byte. "Hi" followed by one character that only the fallback has gives {0,
// "Hi", 2} and {2, that character, 1}.
std::vector<FontLibrary::Run> FontLibrary::Runs(std::string_view line, bool bold, int px) {
    std::vector<Run> runs;
    TTF_Font* primary = Font(bold ? 1 : 0, px);
    TTF_Font* fallback = Font(2, px);
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        uint32_t cp = NextCodePoint(line, i);
        int face = -1;
        if (primary && TTF_GlyphIsProvided32(primary, cp))
            face = bold ? 1 : 0;
        else if (fallback && TTF_GlyphIsProvided32(fallback, cp))
            face = 2;
        std::string_view piece = line.substr(start, i - start);
        if (!runs.empty() && runs.back().face == face) {
            runs.back().text += piece;
            ++runs.back().codePoints;
        } else {
            runs.push_back({face, std::string(piece), 1});
        }
    }
    return runs;
}

float FontLibrary::LineWidth(std::string_view line, bool bold, int px) {
    float w = 0;
    for (auto& r : Runs(line, bold, px)) {
        int tw = 0, th = 0;
        TTF_Font* f = r.face >= 0 ? Font(r.face, px) : nullptr;
        // Runs that no font can measure count 0.6 of the pixel size per code point: three at 20 px
        // make 36.
        if (f && TTF_SizeUTF8(f, r.text.c_str(), &tw, &th) == 0)
            w += static_cast<float>(tw);
        else
            w += static_cast<float>(r.codePoints) * px * 0.6f;
    }
    return w;
}

float FontLibrary::LineSkip(bool bold, int px) {
    TTF_Font* f = Font(bold ? 1 : 0, px);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : px * 1.2f;
}

static bool IsWide(uint32_t cp) {
    return FixedFontMetrics::IsWide(static_cast<char32_t>(cp));
}

std::vector<std::string> FontLibrary::Lines(std::string_view text, bool bold, int px, float wrapWidth) {
    std::vector<std::string> out;
    size_t pos = 0;
    // The <= lets a text ending in a newline yield a last empty line, and an empty text yield one
    // line.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth <= 0) {
            out.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t start = i;
                uint32_t cp = NextCodePoint(para, i);
                size_t end = i;
                // A wide character or a space is a unit of its own; other text is taken up to the
                // next space or wide character.
                if (!IsWide(cp) && cp != ' ') {
                    while (end < para.size()) {
                        size_t j = end;
                        uint32_t c2 = NextCodePoint(para, j);
                        if (c2 == ' ' || IsWide(c2)) break;
                        end = j;
                    }
                }
                std::string word(para.substr(start, end - start));
                i = end;
                std::string trial = line + word;
                const bool hangs = FixedFontMetrics::NeverStartsALine(static_cast<char32_t>(cp));
                // A unit that finds the line empty is placed whole even if too wide, and one that
                // may not start a line stays on the current one past the width.
                if (!line.empty() && !hangs && LineWidth(trial, bold, px) > wrapWidth) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    out.push_back(line);
                    // The space that caused the break is dropped, so the new line does not start
                    // with it.
                    line = word == " " ? "" : word;
                } else {
                    line = std::move(trial);
                }
            }
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

static bool IsBold(const TextSettings& s) {
    return s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic;
}
static int Px(const TextSettings& s) {
    return std::max(1, static_cast<int>(std::lround(s.fontSize)));
}

std::vector<std::string> TtfFontMetrics::Lines(std::string_view utf8, const TextSettings& s) const {
    return FontLibrary::Shared().Lines(utf8, IsBold(s), Px(s), s.wrapWidth);
}

float TtfFontMetrics::LineWidth(std::string_view line, const TextSettings& s) const {
    return FontLibrary::Shared().LineWidth(line, IsBold(s), Px(s));
}

float TtfFontMetrics::LineHeight(const TextSettings& s) const {
    return FontLibrary::Shared().LineSkip(IsBold(s), Px(s)) * s.lineSpacing;
}

}  // namespace engine::render
