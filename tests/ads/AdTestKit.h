#pragma once
// The real ad facade over fresh desktop stand-ins of the ad networks, for tests of the windows
// that offer videos. Initialised as the check-in does, from a document of one network: the
// engine vendor's (it calls back on the main thread, a frame after it was asked), rewarded
// "VENDA_VIDEO#v1#99" and interstitial "VENDA_INTER#i1#99". The facade asks a network at most
// once a second of game time, so a test lets a second pass (Wait) before a new answer counts.
#include <memory>
#include <string>

#include "ads/AdMediationManager.h"
#include "ads/AdRewardManager.h"
#include "ads/adapters/AdsFactory.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppLovinSdk.h"
#include "engine/platform/AudienceNetworkSdk.h"
#include "engine/platform/GoogleMobileAdsSdk.h"
#include "engine/platform/IronSourceSdk.h"
#include "engine/platform/VendaAdsSdk.h"
#include "engine/platform/VungleSdk.h"
#include "framework/storage/CommonDataManager.h"

namespace adtest {

inline void ResetAdNetworks() {
    using namespace engine::platform;
    GoogleMobileAdsSdk::SetInstance(nullptr);
    AudienceNetworkSdk::SetInstance(nullptr);
    VendaAdsSdk::SetInstance(nullptr);
    VungleSdk::SetInstance(nullptr);
    AppLovinSdk::SetInstance(nullptr);
    IronSourceSdk::SetInstance(nullptr);
    AdsFactory::ResetForTest();
}

class VendaKit {
public:
    static constexpr const char* REWARDED = R"({"placement_config":{"global":["VENDA_VIDEO#v1#99"]}})";
    static constexpr const char* INTERSTITIAL =
        R"({"interstitial_ads_config":{"placement_config":{"global":["VENDA_INTER#i1#99"]}}})";

    explicit VendaKit(bool init = true) {
        ResetAdNetworks();
        venda = std::make_shared<engine::platform::DesktopVendaAds>();
        engine::platform::VendaAdsSdk::SetInstance(venda);
        if (!init) return;
        // As the check-in leaves them: the server's documents stored, then the ads initialised.
        CommonDataManager::Instance().SetVideoConfig(REWARDED);
        CommonDataManager::Instance().SetInterstitlalConfig(INTERSTITIAL);
        AdRewardManager::Instance().Init();
    }
    ~VendaKit() {
        if (auto* facade = engine::GameObject::FindObjectOfType<AdMediationManager>())
            engine::GameObject::DestroyImmediate(facade->gameObject());
        ResetAdNetworks();
    }
    VendaKit(const VendaKit&) = delete;
    VendaKit& operator=(const VendaKit&) = delete;

    AdMediationManager& ads() { return *AdMediationManager::Instance(); }
    void Ready(bool fill) { venda->fill = fill; }
    // How the next show ends (Hold: until Finish).
    void Ends(engine::platform::AdShowOutcome how) { venda->outcome = how; }
    void Finish(engine::platform::AdShowOutcome how) { venda->FinishShow(how); }
    size_t Shows() const { return venda->CountOf("Show"); }

    std::shared_ptr<engine::platform::DesktopVendaAds> venda;
};

}  // namespace adtest
