#pragma once
// The attribution data of the install. Its media source comes from the attribution SDK's
// conversion data; "Organic" marks an organic install.
#include <string>

#include "framework/singleton/Singleton.h"

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
public:
    // Empty until conversion data has arrived.
    const std::string& MediaSource() const { return m_mediaSource; }
    void SetMediaSource(std::string source) { m_mediaSource = std::move(source); }

private:
    std::string m_mediaSource;
};
