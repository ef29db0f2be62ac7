#include "analytics/AppsFlyerPlugin.h"

#include "engine/core/Log.h"

void AppsFlyerPlugin::Init(const std::string& AppsFlyerId, const std::string& appid,
                           ConversionCallback onConversion) {
    m_started = true;
    m_onConversion = std::move(onConversion);
    engine::Log::Info("AppsFlyer: started for app \"" + appid + "\" (key of " +
                      std::to_string(AppsFlyerId.size()) + " characters)");
}

void AppsFlyerPlugin::DeliverConversionData(const std::string& data) {
    if (m_onConversion) m_onConversion(data);
}
