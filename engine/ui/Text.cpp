/*
 * Stores a label's properties and answers layout questions from them. The setters here mark the
 * vertices dirty, while lines and the preferred sizes are worked out at each call from the shown
 * string and a fresh TextSettings. Both go through Shown and settings, so what is measured matches
 * what is laid out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/RectTransform.h"

namespace engine {

// Drops a tag when its name, after an optional slash and up to any equals sign, is in the list:
// "<color=#fff>" gives "color" and "</b>" gives "b". Names are case-sensitive and pairs are not
// matched up, so a lone closing tag goes too.
std::string Text::StripRichText(const std::string& text) {
    static const char* kTags[] = {"color", "b", "i", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
                std::string name = tag.substr(0, tag.find('='));
                if (std::any_of(std::begin(kTags), std::end(kTags),
                                [&](const char* t) { return name == t; })) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character, even after an unknown tag, so the scan resumes just inside it:
        // "<<b>x" keeps the first bracket, drops "<b>" and gives "<x".
        out += text[i++];
    }
    return out;
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so a negative size on a label already at 0 changes nothing.
    if (size < 0) size = 0;
    if (size == m_fontSize) return;
    m_fontSize = size;
    SetVerticesDirty();
}

void Text::SetFontStyle(FontStyle s) {
    m_fontStyle = s;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    m_alignment = a;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float s) {
    m_lineSpacing = s;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    m_horizontalOverflow = m;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    m_verticalOverflow = m;
    SetVerticesDirty();
}

void Text::SetFont(std::string name) {
    m_font = std::move(name);
    SetVerticesDirty();
}

TextSettings Text::settings(float wrapWidth) const {
    TextSettings s;
    s.fontSize = static_cast<float>(m_fontSize);
    s.style = m_fontStyle;
    s.lineSpacing = m_lineSpacing;
    s.wrapWidth = wrapWidth;
    s.font = m_font;
    return s;
}

std::string Text::Shown() const {
    return m_richText ? StripRichText(m_text) : m_text;
}

std::vector<std::string> Text::lines() const {
    // Zero stands for no wrapping, and stays so when the label has no rectangle.
    float wrap = 0;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return FontMetrics::Get().Lines(Shown(), settings(wrap));
}

float Text::preferredWidth() const {
    // Measured unwrapped whatever the overflow mode, so the result does not depend on the current
    // width.
    return FontMetrics::Get().Measure(Shown(), settings(0)).x;
}

// Uses the same wrap width as lines(). With wrapping on, the result depends on the rectangle's
// current width, so the width has to be set before the height is asked for.
float Text::preferredHeight() const {
    float wrap = 0;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return FontMetrics::Get().Measure(Shown(), settings(wrap)).y;
}

}  // namespace engine
