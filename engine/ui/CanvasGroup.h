#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Nested
// groups multiply alpha and combine the flags, unless a group ignores the
// groups above it.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup, UIBehaviour> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // What the enabled groups at and above `go` allow.
    static bool GroupsAllowInteraction(const GameObject* go);
    static float GroupAlpha(const GameObject* go);

    unsigned UIRoles() const override { return kCanvasGroup; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
