#pragma once
// The vibration switch and the one vibration the game makes (100 ms at full strength),
// asked of the device bridge. The switch is kept in the preference store under "value",
// 0 = on, 1 = off (a missing key reads as on).
#include <memory>

#include "framework/singleton/MonoSingleton.h"

class HandheldVibrateController : public tarvolen::MonoSingleton<HandheldVibrateController> {
public:
    static constexpr const char* ISVIBRATEOPEN = "value";
    static constexpr int VIBRATE_MILLISECONDS = 100;
    static constexpr int VIBRATE_MAX = 100;

    HandheldVibrateController() = default;
    HandheldVibrateController(const HandheldVibrateController& other) : MonoSingleton(other) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<HandheldVibrateController>(*this);
    }

    // One vibration while the switch is on; nothing while it is off.
    void Vibrate();
    void SwitchVibrate();
    bool GetVibrateIsOpen() const { return isVibrateOpen; }

protected:
    void Awake() override;

private:
    bool isVibrateOpen = true;
};
