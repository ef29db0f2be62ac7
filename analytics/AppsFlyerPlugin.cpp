/*
 * Sets up the receiving component and only then starts the SDK, so a message that comes at once
 * finds its receiver ready. The SDK gets four handlers, each of which looks the component up again
 * when a message arrives.
 */
#include "analytics/AppsFlyerPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppsFlyerSdk.h"

void AppsFlyerPlugin::Init(const std::string& AppsFlyerId, const std::string& appid,
                           AppsFlyerTrackerCallbacks::ReceiveConversionData callback) {
    engine::GameObject* go = engine::GameObject::Create(CALLBACK_OBJECT);
    // The receiver has to survive scene changes, because a delivery may come long after the scene
    // that called Init.
    engine::GameObject::DontDestroyOnLoad(go);
    auto* receiver = go->AddComponent<AppsFlyerTrackerCallbacks>();
    // Set before Start, because didReceiveConversionData skips an empty callback and an early
    // delivery would not reach the caller.
    receiver->ReceiveConversion = std::move(callback);
    m_callbacks = receiver;
    m_started = true;
    engine::Log::Info("AppsFlyerPlugin init (key of " + std::to_string(AppsFlyerId.size()) + " characters) " +
                      appid);
    // The SDK speaks to the object by name; a message after the object is gone reaches no one.
    engine::Ref<AppsFlyerTrackerCallbacks> target(receiver);
    engine::platform::ConversionReceiver messages;
    messages.didReceiveConversionData = [target](const std::optional<std::string>& data) {
        if (auto* t = target.Get()) t->didReceiveConversionData(data);
    };
    messages.didReceiveConversionDataWithError = [target](const std::string& error) {
        if (auto* t = target.Get()) t->didReceiveConversionDataWithError(error);
    };
    messages.onAppOpenAttribution = [target](const std::string& text) {
        if (auto* t = target.Get()) t->onAppOpenAttribution(text);
    };
    messages.onAppOpenAttributionFailure = [target](const std::string& text) {
        if (auto* t = target.Get()) t->onAppOpenAttributionFailure(text);
    };
    engine::platform::AppsFlyerSdk::Instance().Start(AppsFlyerId, appid, std::move(messages));
}
