#include "framework/audio/HandheldVibrateController.h"

#include "engine/platform/DeviceBridge.h"
#include "engine/storage/PlayerPrefs.h"

void HandheldVibrateController::Awake() {
    isVibrateOpen = engine::PlayerPrefs::GetInt(ISVIBRATEOPEN, 0) == 0;
}

void HandheldVibrateController::Vibrate() {
    if (!isVibrateOpen) return;
    engine::platform::DeviceBridge::Instance().Vibrate(VIBRATE_MILLISECONDS, VIBRATE_MAX);
}

void HandheldVibrateController::SwitchVibrate() {
    isVibrateOpen = !isVibrateOpen;
    engine::PlayerPrefs::SetInt(ISVIBRATEOPEN, isVibrateOpen ? 0 : 1);
    engine::PlayerPrefs::Save();
}
