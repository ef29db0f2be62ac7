/*
 * Keeps the adapters in a function-local static list, fills it when a caller finds it empty, and
 * searches it by comparing each adapter's own GetName() with the wanted text.
 */
#include "ads/adapters/AdsFactory.h"

#include "ads/adapters/AdmobAds.h"
#include "ads/adapters/AdmobInterstitialAd.h"
#include "ads/adapters/AppLovinAds.h"
#include "ads/adapters/ApplovinInterstitial.h"
#include "ads/adapters/FacebookAds.h"
#include "ads/adapters/FacebookInterstitial.h"
#include "ads/adapters/IronSourceAds.h"
#include "ads/adapters/VendaAds.h"
#include "ads/adapters/VungleAds.h"

namespace {
std::vector<std::shared_ptr<AdBase>>& Adapters() {
    static std::vector<std::shared_ptr<AdBase>> adapters;
    return adapters;
}
}  // namespace

const std::vector<std::shared_ptr<AdBase>>& AdsFactory::All() {
    auto& ads = Adapters();
    // Emptiness is the trigger, not a once-flag: that is what makes a cleared list fill again on
    // the next call.
    if (ads.empty()) {
        ads = {std::make_shared<FacebookAds>(),
               std::make_shared<AdmobAds>(),
               std::make_shared<VungleAds>(),
               std::make_shared<AppLovinAds>(),
               std::make_shared<VendaAds>(),
               std::make_shared<IronSourceAds>(),
               std::make_shared<FacebookInterstitial>(),
               std::make_shared<AdmobInterstitialAd>(),
               std::make_shared<ApplovinInterstitial>(),
               std::make_shared<VendaInterstitial>()};
    }
    return ads;
}

std::shared_ptr<AdBase> AdsFactory::GetAdByName(const std::string& name) {
    for (const auto& ad : All())
        if (ad->GetName() == name) return ad;
    return nullptr;
}

void AdsFactory::ResetForTest() {
    // This drops the list's references. An adapter still held elsewhere lives on beside its later
    // replacement.
    Adapters().clear();
}
