/*
 * Imitates an ad SDK whose results are text messages. A load notes per zone whether an ad was
 * filled, a show uses that ad up, and Send passes each result to Deliver, which hands it to the
 * sink in a later frame. Messages reach the game only if both a listener name and a sink are set
 * by then.
 */
#include "engine/platform/AppLovinSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

AppLovinSdk& AppLovinSdk::Instance() {
    return ServiceSlot<AppLovinSdk, DesktopAppLovin>::Get();
}

void AppLovinSdk::SetInstance(std::shared_ptr<AppLovinSdk> sdk) {
    ServiceSlot<AppLovinSdk, DesktopAppLovin>::Set(std::move(sdk));
}

void DesktopAppLovin::SetHasUserConsent(const std::string& consent) {
    Record("SetHasUserConsent", {{"consent", consent}});
}

void DesktopAppLovin::SetUnityAdListener(const std::string& objectName) {
    m_route->listener = objectName;
    Record("SetUnityAdListener", {{"object", objectName}});
}

void DesktopAppLovin::SetMessageSink(std::function<void(const std::string&, const std::string&)> sink) {
    m_route->sink = std::move(sink);
}

void DesktopAppLovin::Send(const std::string& msg) {
    // The listener and sink are read on arrival, not when sent, so a change made in between
    // applies to messages already waiting.
    Deliver([route = m_route, msg] {
        if (!route->listener.empty() && route->sink) route->sink(route->listener, msg);
    });
}

void DesktopAppLovin::LoadRewardedInterstitial(const std::string& zone) {
    Record("LoadRewardedInterstitial", {{"zone", zone}});
    m_rewarded[zone] = fill;
    Send(fill ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

bool DesktopAppLovin::IsIncentInterstitialReady(const std::string& zone) const {
    auto it = m_rewarded.find(zone);
    // Checks fill again, so switching it off hides ads already loaded; switching it on does not
    // revive a zone whose load failed.
    return fill && it != m_rewarded.end() && it->second;
}

void DesktopAppLovin::ShowRewardedInterstitial(const std::string& zone) {
    Record("ShowRewardedInterstitial", {{"zone", zone}});
    // A show without a ready ad is recorded but sends no message.
    if (!IsIncentInterstitialReady(zone)) return;
    // Spent before the show ends, so showing the zone again needs a new load, even while this show
    // is held open.
    m_rewarded[zone] = false;
    Send("DISPLAYEDREWARDED");
    // Capturing this is sound because a held ending is stored in this same object. Reward sends
    // the approval before the hidden message; Skip and Fail send the hidden message alone.
    EndShow([this](AdShowOutcome how) {
        if (how == AdShowOutcome::Reward) Send("REWARDAPPROVEDINFO");
        Send("HIDDENREWARDED");
    });
}

void DesktopAppLovin::PreloadInterstitial(const std::string& zone) {
    Record("PreloadInterstitial", {{"zone", zone}});
    m_inter[zone] = fill;
    Send(fill ? "LOADEDINTER" : "LOADINTERFAILED");
}

bool DesktopAppLovin::HasPreloadedInterstitial(const std::string& zone) const {
    auto it = m_inter.find(zone);
    return fill && it != m_inter.end() && it->second;
}

void DesktopAppLovin::ShowInterstitial(const std::string& zone) {
    Record("ShowInterstitial", {{"zone", zone}});
    if (!HasPreloadedInterstitial(zone)) return;
    m_inter[zone] = false;
    Send("DISPLAYEDINTER");
    // The outcome is ignored: with no reward to grant, each ending sends the same message.
    EndShow([this](AdShowOutcome) { Send("HIDDENINTER"); });
}

}  // namespace engine::platform
