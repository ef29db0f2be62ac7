/*
 * Turns pointer and selection events into a tint on the target graphic. The handlers and setters
 * store a flag or property and then call UpdateVisuals, which works the state out afresh and
 * starts a colour fade. The state itself is not stored, so whatever changes one of its inputs has
 * to call UpdateVisuals as well.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    if (!on) {
        // Clears the selection only when it is on this object, so disabling one widget leaves
        // another's selection alone. The flag is already false by now, so code run by the
        // deselection sees the new state.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateVisuals();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_targetGraphic = g;
    UpdateVisuals();
}

void Selectable::SetTransition(Transition t) {
    m_transition = t;
    UpdateVisuals();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    UpdateVisuals();
}

// The order of the tests is the priority: a selected widget under the pointer is Selected, not
// Highlighted, and a blocked one is Disabled even while held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisuals() {
    Graphic* g = m_targetGraphic.Get();
    if (!g || m_transition != Transition::ColorTint) return;
    Color c = m_colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
    // gives 1.
    float m = m_colors.colorMultiplier;
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, m_colors.fadeDuration, true, true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject(), e);
    }
    // Recorded even when not interactable. Disabled outranks it for now, but SetInteractable(true)
    // during the hold then shows Pressed.
    m_pointerDown = true;
    UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = false;
    UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateVisuals();
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    UpdateVisuals();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    UpdateVisuals();
}

void Selectable::OnEnable() {
    UpdateVisuals();
}

void Selectable::OnDisable() {
    // Cleared before the tint is chosen, so a widget disabled in mid-press does not come back
    // looking pressed.
    m_pointerDown = m_pointerInside = m_hasSelection = false;
    UpdateVisuals();
}

}  // namespace engine
