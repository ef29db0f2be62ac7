#pragma once
// Shows or hides what a window's layout field points at; a field the layout left empty is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace levels {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

// The object of a component field.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (auto* component = c.Get()) component->gameObject()->SetActive(on);
}

}  // namespace levels
