#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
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

std::vector<std::string> Text::lines() const {
    float wrap = 0;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return FontMetrics::Get().Lines(m_text, settings(wrap));
}

float Text::preferredWidth() const {
    return FontMetrics::Get().Measure(m_text, settings(0)).x;
}

float Text::preferredHeight() const {
    float wrap = 0;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return FontMetrics::Get().Measure(m_text, settings(wrap)).y;
}

}  // namespace engine
