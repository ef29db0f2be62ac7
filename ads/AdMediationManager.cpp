/*
 * Starts the ad SDKs and puts a rewarded-video manager and an interstitial manager behind one show
 * call. Start hands AdHost the poster and task runner that bring SDK callbacks and delayed reloads
 * onto the main thread. Init builds the two managers from their JSON documents, and until it has
 * run the readiness checks answer false. ShowVideo stores the caller's callback and numbers the
 * show; the result returns through Deliver, which compares that number, and then ShowResult.
 * OnDestroy takes the process-wide hooks down again.
 */
#include "ads/AdMediationManager.h"

#include "ads/AdNetworkConfig.h"
#include "ads/adapters/AdHost.h"
#include "ads/adapters/AdsFactory.h"
#include "ads/mediation/MediationDebugger.h"
#include "analytics/FacebookLogger.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/platform/AppLovinSdk.h"
#include "engine/platform/GoogleMobileAdsSdk.h"
#include "engine/platform/IronSourceSdk.h"
#include "engine/platform/VendaAdsSdk.h"
#include "engine/platform/VungleSdk.h"
#include "levels/settlement/SettlementController.h"

namespace {

// A function-local static is built on first use, so the reporter can be set at any point of
// start-up. It is an empty function until SetAchievementReporter fills it.
std::function<void(int, int, int)>& AchievementReporter() {
    static std::function<void(int, int, int)> report;
    return report;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the wait.
engine::Task WaitThen(double seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    action();
}

// Looking the name up first makes repeated calls harmless: an object that already exists is kept
// and no second one is created.
void EnsurePersistentObject(const char* name) {
    if (engine::GameObject::FindByName(name)) return;
    engine::GameObject::DontDestroyOnLoad(engine::GameObject::Create(name));
}

}  // namespace

class AdMediationManager::Clock : public tarvolen::Mediation::AdClock {
public:
    double GameSeconds() const override { return engine::Time::time(); }
    int64_t UtcMillis() const override { return engine::Time::UtcNowMillis(); }
};

void AdMediationManager::SetAchievementReporter(std::function<void(int, int, int)> report) {
    AchievementReporter() = std::move(report);
}

// Loads the ids once and passes them on. When the asset is missing the ids are empty strings, and
// the SDKs are still initialised with them.
void AdMediationManager::Preload() {
    const AdNetworkConfig ids = AdNetworkConfig::Load();
    auto& google = engine::platform::GoogleMobileAdsSdk::Instance();
    google.SetiOSAppPauseOnBackground(true);
    auto& applovin = engine::platform::AppLovinSdk::Instance();
    // The key has to be set before InitializeSdk, which takes no key itself.
    applovin.SetSdkKey(ids.AppLovinSdkKey);
    applovin.InitializeSdk();
    EnsurePersistentObject("IronSourceEventsPrefab");
    google.Initialize(ids.AdMobAppId);
    engine::platform::VendaAdsSdk::Instance().Initialize(ids.VendaGameId, false);
    engine::platform::VungleSdk::Instance().Init(ids.VungleAppId);
    engine::platform::IronSourceSdk::Instance().Init(ids.IronSourceAppKey,
                                                     {"REWARDED_VIDEO", "INTERSTITIAL", "BANNER"});
}

void AdMediationManager::Start() {
    // The dispatcher that carries the SDKs' callbacks to the main thread, and the object the
    // adapters' reload tasks run on.
    AdHost::SetPoster(engine::MainThreadDispatcher::Instance().Poster());
    // The handlers below sit in process-wide slots and may run late, so they hold a Ref and check
    // it instead of capturing a raw pointer.
    engine::Ref<AdMediationManager> self(this);
    AdHost::SetTaskRunner([self](double seconds, std::function<void()> act) {
        if (auto* facade = self.Get()) facade->StartCoroutine(WaitThen(seconds, std::move(act)));
    });
    // The sink keeps its own copy of the poster, so SetPoster must have run before this point;
    // otherwise the copy would be an empty function. The message is copied into the posted action
    // because it is handled after the sink has returned.
    engine::platform::AppLovinSdk::Instance().SetMessageSink(
        [self, post = AdHost::GetPoster()](const std::string& object, const std::string& msg) {
            // Messages addressed to another object are dropped. The name is the same one Init
            // passes to both managers.
            if (object != AdHost::ObjectName()) return;
            post([self, msg] {
                if (auto* facade = self.Get()) facade->onAppLovinEventReceived(msg);
            });
        });
    EnsurePersistentObject("IronSourceEvents");
    engine::platform::IronSourceSdk::Instance().SetConsent(true);
    EnsurePersistentObject("VungleManager");
}

// From here on AdHost::Post returns false and AdHost::After drops its action. The message sink is
// cleared too, since it holds its own copy of the poster.
void AdMediationManager::OnDestroy() {
    AdHost::SetPoster(nullptr);
    AdHost::SetTaskRunner(nullptr);
    AdBase::SetCapResetHandler(nullptr);
    engine::platform::AppLovinSdk::Instance().SetMessageSink(nullptr);
}

void AdMediationManager::OnApplicationPause(bool paused) {
    engine::platform::IronSourceSdk::Instance().OnApplicationPause(paused);
    auto& vungle = engine::platform::VungleSdk::Instance();
    if (paused)
        vungle.OnPause();
    else
        vungle.OnResume();
}

void AdMediationManager::Init(const std::string& rewardJson, const std::string& interstitialAdJson) {
    tarvolen::Mediation::Debugger::SetIsLog(false);
    // The managers are built once. A later call sets the log flag again but ignores its two JSON
    // arguments.
    if (!isInit) {
        m_clock = std::make_shared<Clock>();
        engine::Ref<AdMediationManager> self(this);
        AdBase::SetCapResetHandler([self](const std::string& name) {
            if (auto* facade = self.Get()) facade->ResetPlayCount(name);
        });
        // The context carries plain pointers to m_prefs and to the clock; m_clock keeps the clock
        // alive for them.
        AdConfigContext config{&m_prefs, m_clock.get(), &AdsFactory::GetAdByName, Debug};
        rewardAd = std::make_shared<RewardAdsManager>();
        interstitialAd = std::make_shared<InterstitialAdsManager>();
        // The rewarded handler logs to Facebook right here, while the interstitial's Facebook log
        // is inside OnInterstitialShow.
        rewardAd->Init(AdHost::ObjectName(), rewardJson,
                       {config, [this](AdBase& ad, const std::string& places) {
                            OnVideoShow(ad, places);
                            FacebookLogger::WatchVideo(ad.GetName());
                        }});
        interstitialAd->Init(
            AdHost::ObjectName(), interstitialAdJson,
            {config, [this](AdBase& ad, const std::string& places) { OnInterstitialShow(ad, places); }});
    }
    isInit = true;
}

// Asks in the same order as ShowVideo, rewarded first and then an interstitial if the flag allows
// it, so that both choose the same kind of ad.
bool AdMediationManager::IsCanShow() {
    if (!isInit) return false;
    if (rewardAd->IsCanShow()) return true;
    return SetSupportInterstitalADInVideo && interstitialAd->IsCanShow();
}

// Interstitials stay locked while the settlement count is below the server's level. With a level
// of 5, a count of 4 answers false and a count of 5 goes on to ask the manager.
bool AdMediationManager::IsCanShowInterstitial() {
    if (!isInit) return false;
    if (SettlementController::Instance()->GetCount() <
        tarvolen::ServerGameData::Instance()->data().pushOpenScreenLockLevel)
        return false;
    return interstitialAd->IsCanShow();
}

// The new callback replaces the previous one before anything is checked. If the mediation is not
// initialised or no ad is ready, the callback stays stored without being called.
void AdMediationManager::ShowVideo(AdMediationResult callback, const std::string& places) {
    action = std::move(callback);
    // The sender captures this number. If show 1 is still open when show 2 starts, m_show is 2,
    // and a late result carrying 1 no longer matches in Deliver.
    const uint64_t show = ++m_show;
    if (!isInit) return;
    engine::Ref<AdMediationManager> self(this);
    auto sender = [self, show](AdResult r, const std::string& n, const std::string& id,
                               const std::string& p) {
        if (auto* facade = self.Get()) facade->Deliver(show, r, n, id, p);
    };
    if (rewardAd->IsCanShow())
        rewardAd->ShowAd(sender, places);
    else if (SetSupportInterstitalADInVideo && interstitialAd->IsCanShow())
        interstitialAd->ShowAd(sender, places);
}

void AdMediationManager::Deliver(uint64_t show, AdResult result, const std::string& name,
                                 const std::string& placementId, const std::string& places) {
    if (show == m_show) {
        ShowResult(result, name, placementId, places);
        return;
    }
    // An earlier show's result: its caller was replaced, and the newer caller must not get it.
    tarvolen::Mediation::Debugger::Log("result of a replaced show not passed on");
}

// Hands the result to the waiting caller, then reports the achievement. The report does not depend
// on a callback, so a show started with an empty one still counts.
void AdMediationManager::ShowResult(AdResult result, const std::string& name, const std::string& placementId,
                                    const std::string& places) {
    if (action) {
        // One-shot: a show pays its caller at most once.
        AdMediationResult callback = std::move(action);
        // Cleared before the call, because the callback may start another show; clearing
        // afterwards would wipe the callback that show has just stored.
        action = nullptr;
        callback(result, name, placementId, places);
    }
    // AD_SUCCESS alone counts here; AD_Interstitial_SUCCESS does not reach the reporter.
    if (result == AdResult::AD_SUCCESS && AchievementReporter()) AchievementReporter()(6, 1, -1);
}

// The message is offered to both managers, which are null until Init has run.
void AdMediationManager::onAppLovinEventReceived(const std::string& msg) {
    if (rewardAd) rewardAd->SendMsg(msg);
    if (interstitialAd) interstitialAd->SendMsg(msg);
}

void AdMediationManager::OnVideoShow(AdBase& ad, const std::string& places) {
    if (VideoShowCallback) VideoShowCallback(ad, places);
}

void AdMediationManager::OnInterstitialShow(AdBase& ad, const std::string& places) {
    if (InterstitialShowCallback) InterstitialShowCallback(ad, places);
    FacebookLogger::LogReportWatchInter(ad.GetName(), true);
}

// The cap reset handler passes just a name, without saying which kind of ad it belongs to, so both
// managers receive it.
void AdMediationManager::ResetPlayCount(const std::string& name) {
    if (rewardAd) rewardAd->ResetPlayCount(name);
    if (interstitialAd) interstitialAd->ResetPlayCount(name);
}
