#pragma once
// Stand-ins for the device settings the game sets at start: the screen's sleep, the frame
// rate it asks for, and the crash reporter's exception handler. A desktop only keeps them.
namespace engine::platform {

struct DeviceSettings {
    bool neverSleep = false;
    int targetFrameRate = -1;  // -1: the platform's default
    bool crashHandlerOn = false;

    static DeviceSettings& Instance() {
        static DeviceSettings settings;
        return settings;
    }
};

}  // namespace engine::platform
