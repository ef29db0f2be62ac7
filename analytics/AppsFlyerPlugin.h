#pragma once
// Starts the attribution SDK with its receiver: a persistent object "AppsFlyerTrackerCallbacks"
// whose component hands the conversion data to AppsFlyerManager and then to the given callback.
#include <optional>
#include <string>

#include "analytics/AppsFlyerTrackerCallbacks.h"
#include "engine/core/Object.h"

class AppsFlyerPlugin {
public:
    static constexpr const char* CALLBACK_OBJECT = "AppsFlyerTrackerCallbacks";

    // Needs a running engine. The developer key is not logged.
    void Init(const std::string& AppsFlyerId, const std::string& appid,
              AppsFlyerTrackerCallbacks::ReceiveConversionData callback);
    bool Started() const { return m_started; }
    // The receiver made by Init; null before it, or once its object is gone.
    AppsFlyerTrackerCallbacks* Callbacks() const { return m_callbacks.Get(); }

private:
    bool m_started = false;
    engine::Ref<AppsFlyerTrackerCallbacks> m_callbacks;
};
