/*
 * Keeps a list of scheduled notifications, with at most one entry per id, and mirrors each call to
 * the call log and the info log. Delays are stored but not counted down here, so an entry stays
 * until it is cancelled or replaced.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

LocalNotifications& LocalNotifications::Instance() {
    return ServiceSlot<LocalNotifications, DesktopLocalNotifications>::Get();
}

void LocalNotifications::SetInstance(std::shared_ptr<LocalNotifications> service) {
    ServiceSlot<LocalNotifications, DesktopLocalNotifications>::Set(std::move(service));
}

void DesktopLocalNotifications::Schedule(const LocalNotification& n) {
    // A second schedule under the same id replaces the first, as on a phone.
    std::erase_if(m_pending, [&](const LocalNotification& p) { return p.id == n.id; });
    // A replaced notification moves to the end: scheduling ids 1, 2 and then 1 again leaves 2, 1.
    m_pending.push_back(n);
    Record("Schedule", {{"id", std::to_string(n.id)},
                        {"delayMs", std::to_string(n.delayMs)},
                        {"title", n.title},
                        {"text", n.text},
                        {"channel", n.channel}});
    Log::Info("notification " + std::to_string(n.id) + " in " + std::to_string(n.delayMs) + " ms: \"" +
              n.title + "\" / \"" + n.text + "\"");
}

// An id that is not pending leaves the list as it was, yet the call is still recorded and logged.
void DesktopLocalNotifications::Cancel(int id) {
    std::erase_if(m_pending, [&](const LocalNotification& p) { return p.id == id; });
    Record("Cancel", {{"id", std::to_string(id)}});
    Log::Info("notification " + std::to_string(id) + " cancelled");
}

void DesktopLocalNotifications::ClearShown() {
    Record("ClearShown", {});
    Log::Info("notifications: shown ones cleared");
}

}  // namespace engine::platform
