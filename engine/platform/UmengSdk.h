#pragma once
// Stand-in for the Umeng analytics SDK: started once with the app key and a channel, then
// handed named events with an attribute map. The game reaches it only through this interface.
#include <memory>
#include <string>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

class UmengSdk {
public:
    virtual ~UmengSdk() = default;

    virtual void Start(const std::string& appKey, const std::string& channelId) = 0;
    virtual void OnEvent(const std::string& eventName, const SdkParams& attributes) = 0;

    // The SDK the game uses; a DesktopUmengSdk until one is set (null restores a fresh one).
    static UmengSdk& Instance();
    static void SetInstance(std::shared_ptr<UmengSdk> sdk);
};

// Records every call ("Start" with "appKey" and "channel"; "OnEvent:<name>" with the
// attributes) and never reaches a network. Tests and the cheat panel read the calls.
class DesktopUmengSdk : public UmengSdk, public SdkCallLog {
public:
    void Start(const std::string& appKey, const std::string& channelId) override;
    void OnEvent(const std::string& eventName, const SdkParams& attributes) override;
};

}  // namespace engine::platform
