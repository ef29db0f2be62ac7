#pragma once
// Stand-in for the Vungle SDK: initialised with the app id, it loads and plays adverts by
// placement and reports through two events that arrive off the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

struct VungleEvents {
    std::function<void(const std::string& placementId, bool isCompletedView)> adFinished;
    std::function<void(const std::string& placementId, bool playable)> adPlayable;
};

class VungleSdk {
public:
    virtual ~VungleSdk() = default;
    virtual void Init(const std::string& appId) = 0;
    virtual void SetEvents(VungleEvents events) = 0;
    virtual void LoadAd(const std::string& placementId) = 0;
    virtual bool IsAdvertAvailable(const std::string& placementId) const = 0;
    virtual void PlayAd(const std::string& placementId) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;

    // The SDK the game uses; a DesktopVungle until one is set (null restores a fresh one).
    static VungleSdk& Instance();
    static void SetInstance(std::shared_ptr<VungleSdk> sdk);
};

// Records "Init", "LoadAd" and "PlayAd" (placement), "OnPause", "OnResume".
class DesktopVungle : public VungleSdk, public AdNetworkStandIn {
public:
    DesktopVungle() : AdNetworkStandIn(true) {}
    void Init(const std::string& appId) override;
    void SetEvents(VungleEvents events) override { *m_events = std::move(events); }
    void LoadAd(const std::string& placementId) override;
    bool IsAdvertAvailable(const std::string& placementId) const override;
    void PlayAd(const std::string& placementId) override;
    void OnPause() override { Record("OnPause", {}); }
    void OnResume() override { Record("OnResume", {}); }

    std::string appId;

private:
    // Read when an event fires: the game attaches them after its first load.
    std::shared_ptr<VungleEvents> m_events = std::make_shared<VungleEvents>();
    std::map<std::string, bool> m_loaded;
};

}  // namespace engine::platform
