#pragma once
// The in-house kit's settings: its configuration asset ("Config/QuonRillBeamConfig"), the
// endpoint settings the request layer reads (QuonRillBeamAPIBaseHelper), and the kit's fixed
// limits. The shipped asset points at ".invalid" hosts until an operator sets real ones; a
// domain without a scheme is taken as https.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/singleton/Singleton.h"

namespace QuonRillBeamNetwork {

struct QuonRillBeamConst {
    static constexpr uint8_t MaxConnectionPerServer = 3;
    static constexpr int RequestTimeout = 30;
    static constexpr int ConnectionTimeout = 10;
    static constexpr const char* POST = "POST";
    static constexpr const char* GET = "GET";
};

struct QuonRillBeamConfig {
    static constexpr const char* PATH = "Config/QuonRillBeamConfig";
    static constexpr const char* MISSING = "NetworkConfig 设置不存在";
    static constexpr const char* DEFAULT_DOMAIN = "https://analytics.tarvolen.invalid";
    static constexpr const char* DEFAULT_CUSTOM_EVENT_DOMAIN = "https://actions.analytics.tarvolen.invalid";

    bool isDebug = false;
    std::string domain_development = DEFAULT_DOMAIN;
    std::string domain_production = DEFAULT_DOMAIN;
    std::string AndroidClientRoute;
    std::string iOSClientRoute;
    std::string EditorClientRoute;
    std::string AndroidClientName;
    std::string iosClientName;
    std::string streamName;
    // The base address of the custom-event route, which uses no kit domain.
    std::string custom_event_domain = DEFAULT_CUSTOM_EVENT_DOMAIN;

    const std::string& ClientName() const { return AndroidClientName; }
    const std::string& Domain() const { return isDebug ? domain_development : domain_production; }
    const std::string& ClientRoute() const { return AndroidClientRoute; }

    // A field of the wrong type keeps its default (logged).
    static QuonRillBeamConfig FromJson(const nlohmann::ordered_json& json);
    // The asset; nullopt when it is missing or unreadable.
    static std::optional<QuonRillBeamConfig> Load();
};

struct QuonRillBeamAPIBaseInfo {
    bool in_debug_mode = false;
    std::string quon_rill_beam_domain_development;
    std::string quon_rill_beam_domain_production;
    std::string quon_rill_beam_ad_event_route;
    std::string quon_rill_bea_custom_event_route;
    std::string quon_app_name;
    std::string custom_event_domain = QuonRillBeamConfig::DEFAULT_CUSTOM_EVENT_DOMAIN;

    // As a track sets it from the asset: not in debug mode, both domains the asset's Domain,
    // both routes "/" + its ClientRoute, the app name its ClientName.
    static QuonRillBeamAPIBaseInfo FromAsset(const QuonRillBeamConfig& asset);
};

class QuonRillBeamAPIBaseHelper : public Singleton<QuonRillBeamAPIBaseHelper> {
public:
    QuonRillBeamAPIBaseInfo _config;

    static void ConfigAPIBaseInfo(QuonRillBeamAPIBaseInfo info) { Instance()._config = std::move(info); }
    static bool in_debug_mode() { return Instance()._config.in_debug_mode; }
    static void SetInDebugMode(bool on) { Instance()._config.in_debug_mode = on; }
    static const std::string& quon_rill_beam_domain_development() {
        return Instance()._config.quon_rill_beam_domain_development;
    }
    static const std::string& quon_rill_beam_domain_production() {
        return Instance()._config.quon_rill_beam_domain_production;
    }
    static const std::string& quon_rill_beam_ad_event_route() {
        return Instance()._config.quon_rill_beam_ad_event_route;
    }
    static const std::string& quon_rill_bea_custom_event_route() {
        return Instance()._config.quon_rill_bea_custom_event_route;
    }
    static const std::string& quon_app_name() { return Instance()._config.quon_app_name; }
    static const std::string& custom_event_domain() { return Instance()._config.custom_event_domain; }
};

// The kit's debug log: writes only while the endpoint settings are in debug mode.
class QuonRillBeamLogger : public Singleton<QuonRillBeamLogger> {
public:
    static void log(const std::string& message);
};

}  // namespace QuonRillBeamNetwork
