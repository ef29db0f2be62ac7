/*
 * Stores listener chains by number and delivers one Notification record to each living listener of
 * a key. Registering, removing, querying and sending all go through Find, which first prunes
 * listeners of destroyed objects; only dropping a whole key skips it. The mutex guards just the
 * creation of the single instance.
 */
#include "framework/events/NotificationManager.h"

#include <algorithm>
#include <memory>

std::mutex NotificationManager::_lock;

NotificationManager& NotificationManager::Instance() {
    static std::unique_ptr<NotificationManager> instance;
    std::lock_guard guard(_lock);
    if (!instance) instance.reset(new NotificationManager());
    return *instance;
}

std::vector<NotificationDelegate>* NotificationManager::Find(uint32_t eventKey) {
    auto it = eventListeners.find(eventKey);
    if (it == eventListeners.end()) return nullptr;
    auto& chain = it->second;
    // An empty delegate is not counted as dead; only a set one whose target is gone is pruned.
    auto dead = [](const NotificationDelegate& d) { return d && !d.Alive(); };
    if (std::any_of(chain.begin(), chain.end(), dead)) {
        std::erase_if(chain, dead);
        if (chain.empty()) {
            eventListeners.erase(it);
            return nullptr;
        }
    }
    return &chain;
}

void NotificationManager::RegisterListener(uint32_t eventKey, NotificationDelegate listener) {
    auto* chain = Find(eventKey);
    if (!chain) chain = &eventListeners[eventKey];
    if (listener) chain->push_back(std::move(listener));
}

void NotificationManager::RemoveListener(uint32_t eventKey, NotificationDelegate listener) {
    auto* chain = Find(eventKey);
    if (!chain) return;
    if (listener) {
        for (auto it = chain->rbegin(); it != chain->rend(); ++it) {
            if (*it == listener) {
                // next(it).base() turns the reverse position into the forward iterator of the same
                // element.
                chain->erase(std::next(it).base());
                break;
            }
        }
    }
    if (chain->empty()) eventListeners.erase(eventKey);
}

void NotificationManager::RemoveListener(uint32_t eventKey) {
    eventListeners.erase(eventKey);
}

bool NotificationManager::HasEventListener(uint32_t eventKey) {
    return Find(eventKey) != nullptr;
}

void NotificationManager::SendNotification(uint32_t eventKey, engine::GameObject* sender,
                                           std::vector<std::any> param) {
    auto* chain = Find(eventKey);
    if (!chain) return;
    // Listeners may register or remove during the send, which could move or erase the chain, so
    // the loop walks a copy. A listener removed midway is still called if its target lives.
    std::vector<NotificationDelegate> snapshot = *chain;
    Notification record(sender, std::move(param), eventKey);
    // Asked again right before each call, since an earlier listener may have destroyed this one's
    // target.
    for (auto& listener : snapshot)
        if (listener.Alive()) listener(record);
}

void NotificationManager::SendNotification(uint32_t eventKey, std::vector<std::any> param) {
    SendNotification(eventKey, nullptr, std::move(param));
}
