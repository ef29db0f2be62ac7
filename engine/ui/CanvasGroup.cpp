/*
 * Combines the settings of the enabled groups on an object and its ancestors, walking upwards on
 * each call with nothing cached.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    m_alpha = std::clamp(a, 0.f, 1.f);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->isActiveAndEnabled()) continue;
            if (!cg->interactable()) return false;
            // Only marks the stop, so the other groups on this same object still count before the
            // walk ends.
            if (cg->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return true;
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->isActiveAndEnabled()) continue;
            // Alpha 0.5 inside a parent of 0.5 gives 0.25, or 0.5 if the inner group ignores its
            // parents.
            a *= cg->alpha();
            if (cg->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return a;
}

}  // namespace engine
