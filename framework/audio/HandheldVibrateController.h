#pragma once
// The vibration switch and the one vibration the game makes (100 ms at full strength),
// asked of the device bridge. The switch is kept in the preference store under "value",
// 0 = on, 1 = off (a missing key reads as on).
#include "engine/core/Component.h"
#include "framework/singleton/MonoSingleton.h"

class HandheldVibrateController
    : public engine::Cloneable<HandheldVibrateController,
                               tarvolen::MonoSingleton<HandheldVibrateController>> {
public:
    static constexpr const char* ISVIBRATEOPEN = "value";
    static constexpr int VIBRATE_MILLISECONDS = 100;
    static constexpr int VIBRATE_MAX = 100;

    // One vibration while the switch is on; nothing while it is off.
    void Vibrate();
    void SwitchVibrate();
    bool GetVibrateIsOpen() const { return isVibrateOpen; }

protected:
    void Awake() override;

private:
    bool isVibrateOpen = true;
};
