#pragma once
// Stand-in for the engine vendor's ad network: initialised once with the game id, it loads by
// itself; a show reports its end through the callback given to it, on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

enum class VendaShowResult { Failed, Skipped, Finished };

class VendaAdsSdk {
public:
    virtual ~VendaAdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, std::function<void(VendaShowResult)> onResult) = 0;

    // The SDK the game uses; a DesktopVendaAds until one is set (null restores a fresh one).
    static VendaAdsSdk& Instance();
    static void SetInstance(std::shared_ptr<VendaAdsSdk> sdk);
};

// Records "Initialize" (testMode) and "Show" (placement). Ready for any placement while `fill`
// is on.
class DesktopVendaAds : public VendaAdsSdk, public AdNetworkStandIn {
public:
    DesktopVendaAds() : AdNetworkStandIn(false) {}
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(VendaShowResult)> onResult) override;

    std::string gameId;
};

}  // namespace engine::platform
