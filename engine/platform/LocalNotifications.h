#pragma once
// Stand-in for the phone's local-notification service: schedule a notification by id with a
// delay, title, text, colour and channel; cancel one by id; clear the app's shown ones.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

struct LocalNotification {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string text;
    uint8_t color[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool sound = true, vibrate = true, lights = true;
    std::string bigIcon;
    std::string soundName = "default";
    std::string channel = "default";
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    // Removes every notification of the app still shown on the device.
    virtual void ClearShown() = 0;

    // The service the game uses; a DesktopLocalNotifications until one is set (null restores a fresh one).
    static LocalNotifications& Instance();
    static void SetInstance(std::shared_ptr<LocalNotifications> service);
};

// Keeps what is scheduled, records every call ("Schedule", "Cancel", "ClearShown") and writes
// an info line for each, since a desktop shows no notifications.
class DesktopLocalNotifications : public LocalNotifications, public SdkCallLog {
public:
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void ClearShown() override;

    // Scheduled and not cancelled, in the order scheduled.
    const std::vector<LocalNotification>& Pending() const { return m_pending; }

private:
    std::vector<LocalNotification> m_pending;
};

}  // namespace engine::platform
