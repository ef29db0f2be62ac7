#include "engine/ui/GUILayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GUILayoutArea::Begin() {
    m_used = 0;
    m_y = 0;
    m_full = false;
}

Text* GUILayoutArea::LabelAt(size_t index) {
    while (m_pool.size() <= index) {
        GameObject* go = GameObject::Create("Label" + std::to_string(m_pool.size()), gameObject());
        auto* rect = go->AddComponent<RectTransform>();
        // Full width, hung from the top edge; the height is set per line.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0, 1});
        auto* text = go->AddComponent<Text>();
        text->SetRaycastTarget(false);
        text->SetAlignment(TextAnchor::UpperLeft);
        text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        text->SetVerticalOverflow(VerticalWrapMode::Overflow);
        m_pool.emplace_back(text);
    }
    return m_pool[index].Get();
}

void GUILayoutArea::Label(const std::string& text, const GUIStyle& style) {
    auto* area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    const float height = area->rect().height;
    Text* label = LabelAt(m_used);
    if (!label) return;
    ++m_used;
    label->SetFontSize(style.fontSize);
    label->SetColor(style.normalTextColor);
    label->SetText(text);
    auto* rect = label->gameObject()->GetComponent<RectTransform>();
    rect->SetSizeDelta({0, static_cast<float>(style.fontSize)});
    rect->SetAnchoredPosition({0, -m_y});
    // Measured at the area's width, so a long line takes the rows it wraps to.
    const float lineHeight = text.empty() ? 0.f : label->preferredHeight();
    rect->SetSizeDelta({0, lineHeight});
    // Once one line does not fit, none after it shows: the order stays as called.
    if (!m_full && m_y > 0 && m_y + lineHeight > height) m_full = true;
    label->gameObject()->SetActive(!m_full && !text.empty());
    m_y += lineHeight;
}

void GUILayoutArea::End() {
    for (size_t i = m_used; i < m_pool.size(); ++i)
        if (Text* t = m_pool[i].Get()) t->gameObject()->SetActive(false);
}

std::vector<const Text*> GUILayoutArea::ShownLabels() const {
    std::vector<const Text*> out;
    for (size_t i = 0; i < m_used && i < m_pool.size(); ++i)
        if (const Text* t = m_pool[i].Get(); t && t->gameObject()->activeSelf()) out.push_back(t);
    return out;
}

}  // namespace engine
