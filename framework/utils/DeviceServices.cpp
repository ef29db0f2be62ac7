/*
 * Keeps the services in one process-wide slot behind a mutex. Get hands out a shared_ptr copy, so
 * services replaced by Set live on while a caller still holds them.
 */
#include "framework/utils/DeviceServices.h"

#include <mutex>

namespace tarvolen {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<IDeviceServices> services;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

void DeviceServices::Set(std::shared_ptr<IDeviceServices> services) {
    auto& s = TheSlot();
    std::lock_guard lock(s.mutex);
    s.services = std::move(services);
}

std::shared_ptr<IDeviceServices> DeviceServices::Get() {
    auto& s = TheSlot();
    std::lock_guard lock(s.mutex);
    return s.services;
}

}  // namespace tarvolen
