#include "engine/ui/Button.h"

#include "engine/ui/Remap.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::RemapReferences(const ObjectMap& map) {
    Selectable::RemapReferences(map);
    RemapEvent(m_onClick, map);
}

}  // namespace engine
