/*
 * Flips a switch on a left click and keeps the switches of a group exclusive. SetIsOn and its
 * silent twin both go through Set, which may refuse the change, then stores the flag, lets the
 * group switch the others off, fades the graphic and raises the event. Registration with the group
 * follows OnEnable and OnDisable, so a disabled toggle keeps its state, and if it is on when
 * enabled again it switches the others off.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    m_group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* g = m_group.Get();
    // With A the only toggle on and switching off not allowed, a click on A ends here: no event,
    // no fade. Toggles that are not active and enabled skip this rule.
    if (g && isActiveAndEnabled() && m_isOn && !on && !g->allowSwitchOff() && g->AnyTogglesOn() &&
        g->ActiveToggles().size() == 1)
        return;  // the last one on stays on
    m_isOn = on;
    if (g && on && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->CrossFadeAlpha(m_isOn ? 1.f : 0.f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
    for (auto& r : m_toggles)
        if (r.Get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Walks a copy, since a listener called below may register or unregister toggles. The flag is
    // written directly because Set would apply the last-one-on rule.
    auto toggles = m_toggles.get();
    for (auto& r : toggles) {
        Toggle* t = r.Get();
        if (!t || t == on || !t->isOn()) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        if (sendCallback) t->m_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : m_toggles)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_toggles)
        if (r && r->isOn()) out.push_back(r.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = m_allowSwitchOff;
    // Lifts the rule in Set that keeps the last toggle on; otherwise one toggle would survive the
    // loop. The old setting returns afterwards.
    m_allowSwitchOff = true;
    auto toggles = m_toggles.get();
    for (auto& r : toggles)
        if (Toggle* t = r.Get()) t->Set(false, sendCallback);
    m_allowSwitchOff = old;
}

bool ToggleGroup::EnsureValidState() {
    if (m_allowSwitchOff || AnyTogglesOn() || m_toggles.empty()) return false;
    if (Toggle* t = m_toggles.front().Get()) t->SetIsOn(true);
    return true;
}

}  // namespace engine
