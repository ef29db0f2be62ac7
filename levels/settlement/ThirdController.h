#pragma once
// Sharing, the rate-us request and a rewarded video, for the settlement and settings windows.
#include <string>

#include "engine/platform/DeviceBridge.h"
#include "framework/singleton/MonoSingleton.h"

class ThirdController : public tarvolen::MonoSingleton<ThirdController> {
public:
    // Deployment settings: the share picture's address and the link the share points to.
    std::string shareImageUrl;
    std::string shareLinkUrl;

    // Builds the share record and hands it to the platform.
    void ShareContent();
    // Opens the store's rating page.
    void RateUs();
    // Shows a rewarded video, when one is ready, with no place and no callback.
    void ShowAD();

    // The share record at UTC time `utcSeconds`: the picture's address carries the time, so
    // each share asks for it anew.
    static engine::platform::ShareRequest MakeShareContent(const std::string& imageUrl,
                                                           const std::string& linkUrl, double utcSeconds);
};
