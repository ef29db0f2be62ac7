#pragma once
// Starts the attribution SDK and hands its conversion data, once it arrives, to a callback.
// The desktop stand-in never receives any: no attribution service is reached.
#include <functional>
#include <string>

class AppsFlyerPlugin {
public:
    using ConversionCallback = std::function<void(const std::string& data)>;

    void Init(const std::string& AppsFlyerId, const std::string& appid, ConversionCallback onConversion);
    bool Started() const { return m_started; }
    // What the SDK would call on arrival of the conversion data.
    void DeliverConversionData(const std::string& data);

private:
    bool m_started = false;
    ConversionCallback m_onConversion;
};
