/*
 * Keeps the one shared bridge and implements the recording bridge's delayed answers. Instance
 * fills an empty slot on demand, so setting null makes the next call create a fresh recording
 * bridge. Requests collect in pending lists until an Answer method releases them all with one
 * result.
 */
#include "engine/platform/DeviceBridge.h"

namespace engine::platform {

static std::shared_ptr<DeviceBridge>& Slot() {
    static std::shared_ptr<DeviceBridge> bridge;
    return bridge;
}

DeviceBridge& DeviceBridge::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_shared<RecordingDeviceBridge>();
    return *s;
}

void DeviceBridge::SetInstance(std::shared_ptr<DeviceBridge> bridge) {
    Slot() = std::move(bridge);
}

bool RecordingDeviceBridge::RequestAdvertisingId(AdIdCallback callback) {
    Record("RequestAdvertisingId", {});
    if (!adIdSupported) return true;
    m_pendingAdId.push_back(std::move(callback));
    return false;
}

void RecordingDeviceBridge::AnswerAdvertisingId(const std::string& id, bool tracking,
                                                const std::string& error) {
    // The list is emptied before any callback runs, so a callback that asks again joins the next
    // batch instead of changing the vector being walked.
    auto pending = std::move(m_pendingAdId);
    m_pendingAdId.clear();
    for (auto& cb : pending)
        if (cb) cb(id, tracking, error);
}

void RecordingDeviceBridge::AnswerShare(const ShareResult& result) {
    auto pending = std::move(m_pendingShare);
    m_pendingShare.clear();
    for (auto& cb : pending)
        if (cb) cb(result);
}

size_t RecordingDeviceBridge::CountOf(const std::string& method) const {
    size_t n = 0;
    for (auto& c : m_calls)
        if (c.method == method) ++n;
    return n;
}

}  // namespace engine::platform
