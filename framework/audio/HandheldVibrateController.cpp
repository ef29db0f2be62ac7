/*
 * Keeps the vibration flag in memory, read from the store on waking, and asks the device services
 * for a vibration while it is set.
 */
#include "framework/audio/HandheldVibrateController.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utils/DeviceServices.h"

void HandheldVibrateController::Awake() {
    isVibrateOpen = engine::PlayerPrefs::GetInt(ISVIBRATEOPEN, 0) == 0;
}

void HandheldVibrateController::Vibrate() {
    if (!isVibrateOpen) return;
    auto services = tarvolen::DeviceServices::Get();
    if (!services) {
        engine::Log::Error("HandheldVibrateController: no device services are registered; no vibration");
        return;
    }
    services->Vibrate(VIBRATE_MILLISECONDS, VIBRATE_MAX);
}

void HandheldVibrateController::SwitchVibrate() {
    isVibrateOpen = !isVibrateOpen;
    // The stored number is the inverse of the flag, matching the == 0 test in Awake.
    engine::PlayerPrefs::SetInt(ISVIBRATEOPEN, isVibrateOpen ? 0 : 1);
    engine::PlayerPrefs::Save();
}
