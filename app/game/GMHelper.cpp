/*
 * Connects the cheat panel's buttons to their handlers while the panel is enabled and the debug
 * mode is on. The handlers for ads and social login change the state of the desktop SDK objects
 * and then redraw the labels from that state, so a label shows what is really set. OnDisable takes
 * the listeners off again, ready for the next OnEnable.
 */
#include "app/game/GMHelper.h"

#include "app/game/DebugSettings.h"
#include "app/game/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/AppsFlyerSdk.h"
#include "engine/platform/SocialLogin.h"
#include "engine/storage/PlayerPrefs.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"

namespace {

template <class H>
void Bind(engine::Ref<engine::Button>& button, H* helper, void (H::*handler)()) {
    // A button the layout left unset is skipped, so a panel may carry only some of the cheats.
    if (auto* b = button.Get()) b->onClick().AddListener(helper, handler);
}

void Unbind(engine::Ref<engine::Button>& button) {
    // Clears the button's whole listener list, not just the one Bind added.
    if (auto* b = button.Get()) b->onClick().RemoveAllListeners();
}

}  // namespace

const char* const GMHelper::ORGANIC_CONVERSION =
    R"({"af_status":"Organic","media_source":"Organic","is_first_launch":true})";
const char* const GMHelper::CAMPAIGN_CONVERSION =
    R"({"af_status":"Non-organic","af_channel":"cheat_panel","media_source":"cheat_panel",)"
    R"("campaign":"cheat_panel","is_first_launch":false})";

void GMHelper::OnEnable() {
    // A release build never cheats, even with the panel somehow on screen.
    if (!DebugSettings::Enabled()) {
        engine::Log::Warning("GMHelper: the cheats work only in the debug mode (GAME_DEBUG=1 or --debug)");
        // Leaving before the first Bind keeps the buttons without handlers.
        return;
    }
    Bind(addItemButton, this, &GMHelper::AddItem_3);
    Bind(addGold500Button, this, &GMHelper::AddGold_500);
    Bind(addGold99MButton, this, &GMHelper::AddGold_99M);
    Bind(addGold99BButton, this, &GMHelper::AddGold_99B);
    Bind(clearAllButton, this, &GMHelper::ClearAll);
    Bind(debugButton, this, &GMHelper::OnClickDebugButton);
    Bind(clearLocalDataButton, this, &GMHelper::OnClickClearLocalData);
    Bind(adReadyButton, this, &GMHelper::OnClickAdReady);
    Bind(adResultButton, this, &GMHelper::OnClickAdResult);
    Bind(attributionButton, this, &GMHelper::OnClickAttribution);
    Bind(socialLoginButton, this, &GMHelper::OnClickSocialLogin);
    // The state lives outside this component, so the labels are brought up to date each time the
    // panel opens.
    ShowAdState();
    ShowSocialLoginState();
}

void GMHelper::OnDisable() {
    // Has to name every button that OnEnable binds; one left out would keep its listener after the
    // panel is disabled. Pointers are used so that the Refs themselves are not copied.
    for (auto* b : {&addItemButton, &addGold500Button, &addGold99MButton, &addGold99BButton, &clearAllButton,
                    &debugButton, &clearLocalDataButton, &adReadyButton, &adResultButton, &attributionButton,
                    &socialLoginButton})
        Unbind(*b);
}

void GMHelper::AddItem_3() {
    // The amount is ITEMS_ADDED, 10, whatever the method's name suggests.
    ItemManager::Instance()->AddItem(ITEMS_ADDED);
}

void GMHelper::AddGold_500() {
    GoldManager::Instance()->AddGold(500);
}

void GMHelper::AddGold_99M() {
    // The amount is 999,999, one short of a million.
    GoldManager::Instance()->AddGold(999'999);
}

void GMHelper::AddGold_99B() {
    // Just under a thousand million, which still fits a 32-bit int (at most 2,147,483,647).
    GoldManager::Instance()->AddGold(999'999'999);
}

void GMHelper::ClearAll() {
    ItemManager::Instance()->ClearItem();
    GoldManager::Instance()->ClearGold();
}

void GMHelper::OnClickDebugButton() {
    GameController::Instance()->SwitchDebugViewer();
}

void GMHelper::OnClickClearLocalData() {
    // Wipes the whole store, including the tutorial step and the feature clicks GameController
    // keeps there; an absent tutorial step reads as 1 again. Save makes the wipe last beyond this
    // run.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

void GMHelper::OnClickAdReady() {
    auto networks = engine::platform::DesktopAdNetworks();
    // The first network decides and the rest follow, so networks that differ end up alike: true
    // and false both become false. With no networks the loop has nothing to set.
    const bool fill = networks.empty() || !networks.front()->fill;
    for (auto* n : networks) n->fill = fill;
    ShowAdState();
}

void GMHelper::OnClickAdResult() {
    // reward -> closed early -> no answer (the show stays open) -> reward.
    using engine::platform::AdShowOutcome;
    // Each network steps on from its own outcome, so unlike the ready switch this does not bring
    // differing networks together.
    for (auto* n : engine::platform::DesktopAdNetworks()) {
        n->outcome = n->outcome == AdShowOutcome::Reward ? AdShowOutcome::Skip
                     : n->outcome == AdShowOutcome::Skip ? AdShowOutcome::Hold
                                                         : AdShowOutcome::Reward;
    }
    ShowAdState();
}

void GMHelper::ShowAdState() {
    using engine::platform::AdShowOutcome;
    // The first network speaks for all. With none, the labels read "Ad: none" and "Ad ends:
    // reward".
    auto networks = engine::platform::DesktopAdNetworks();
    const bool fill = !networks.empty() && networks.front()->fill;
    const AdShowOutcome outcome = networks.empty() ? AdShowOutcome::Reward : networks.front()->outcome;
    if (auto* t = adReadyText.Get()) t->SetText(fill ? "Ad: ready" : "Ad: none");
    if (auto* t = adResultText.Get()) {
        const char* state = outcome == AdShowOutcome::Reward ? "Ad ends: reward"
                            : outcome == AdShowOutcome::Skip ? "Ad ends: cancel"
                                                             : "Ad ends: never";
        t->SetText(state);
    }
}

void GMHelper::OnClickAttribution() {
    // The cast gives null when the running SDK is not the desktop one, and then nothing is
    // delivered.
    auto* sdk =
        dynamic_cast<engine::platform::DesktopAppsFlyerSdk*>(&engine::platform::AppsFlyerSdk::Instance());
    // Counts deliveries, not clicks: 0 gives organic, 1 the campaign, 2 organic again.
    const bool organic = m_attributionDelivered % 2 == 0;
    if (!sdk || !sdk->Deliver(std::string(organic ? ORGANIC_CONVERSION : CAMPAIGN_CONVERSION))) {
        engine::Log::Warning("GMHelper: the attribution SDK is not started; nothing is delivered");
        // The counter stays as it was, so the next click tries the same conversion again.
        return;
    }
    ++m_attributionDelivered;
    if (auto* t = attributionText.Get())
        t->SetText(organic ? "Attribution: organic" : "Attribution: campaign");
}

void GMHelper::OnClickSocialLogin() {
    // Cancelled -> logs in -> fails -> cancelled. Only the desktop stand-in can be steered.
    using Login = engine::platform::DesktopSocialLogin;
    auto* login = dynamic_cast<Login*>(&engine::platform::SocialLogin::Instance());
    // With any other login implementation there is no outcome to set, so the click does nothing.
    if (!login) return;
    login->outcome = login->outcome == Login::Outcome::Cancelled  ? Login::Outcome::LoggedIn
                     : login->outcome == Login::Outcome::LoggedIn ? Login::Outcome::Failed
                                                                  : Login::Outcome::Cancelled;
    ShowSocialLoginState();
}

void GMHelper::ShowSocialLoginState() {
    using Login = engine::platform::DesktopSocialLogin;
    // Null is not an early exit here, because the label then has its own text for a real SDK.
    auto* login = dynamic_cast<Login*>(&engine::platform::SocialLogin::Instance());
    if (auto* t = socialLoginText.Get())
        t->SetText(!login                                        ? "Login: real SDK"
                   : login->outcome == Login::Outcome::LoggedIn  ? "Login: logs in"
                   : login->outcome == Login::Outcome::Cancelled ? "Login: cancelled"
                                                                 : "Login: fails");
}
