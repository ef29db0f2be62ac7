#pragma once
// At most one toggle of the group is on (exactly one unless switching all off is allowed).
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup, UIBehaviour> {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the other toggles off without telling them.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // When switching off is not allowed, the one that is on must stay on.
    bool EnsureValidState();

private:
    bool m_allowSwitchOff = false;
    // A copy starts without members; its toggles join it when they are enabled.
    NotCopied<std::vector<Ref<Toggle>>> m_toggles;
};

}  // namespace engine
