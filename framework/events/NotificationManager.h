#pragma once
// The numbered notification centre: a loose message centre beside the event bus. Keys are
// plain numbers (NotifyConst), every listener has one signature, nothing is checked and
// nothing is raised: a key nobody listens to is simply not delivered.
#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/events/Delegate.h"

class Notification {
public:
    Notification() = default;
    Notification(engine::GameObject* sender, std::vector<std::any> param, uint32_t name)
        : sender(sender), param(std::move(param)), name(name) {}

    engine::Ref<engine::GameObject> sender;  // none when the send named no sender
    std::vector<std::any> param;
    uint32_t name = 0;  // the key it was sent under
};

// Listeners receive the one record of a send, shared by every listener of that send.
using NotificationDelegate = framework::Delegate<void(Notification&)>;

// An event-arguments record carrying values; nothing sends it.
struct NotiEventArgs {
    std::vector<std::any> ParamArray;
};

class NotificationManager {
public:
    static NotificationManager& Instance();

    // The same listener registered twice is called twice.
    void RegisterListener(uint32_t eventKey, NotificationDelegate listener);
    // Removes the last occurrence; an unknown key or listener changes nothing.
    void RemoveListener(uint32_t eventKey, NotificationDelegate listener);
    // Drops the key with all its listeners.
    void RemoveListener(uint32_t eventKey);
    bool HasEventListener(uint32_t eventKey);

    // Calls the key's listeners as they stood when the send began, in order of
    // registration, with one record. A listener's error ends the send and reaches the sender.
    void SendNotification(uint32_t eventKey, engine::GameObject* sender, std::vector<std::any> param = {});
    void SendNotification(uint32_t eventKey, std::vector<std::any> param);

private:
    NotificationManager() = default;
    // The key's chain without the listeners of destroyed objects; null without an entry.
    std::vector<NotificationDelegate>* Find(uint32_t eventKey);

    std::map<uint32_t, std::vector<NotificationDelegate>> eventListeners;
    static std::mutex _lock;
};
