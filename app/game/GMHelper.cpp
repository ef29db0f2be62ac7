#include "app/game/GMHelper.h"

#include "ads/AdMediationManager.h"
#include "app/game/DebugSettings.h"
#include "app/game/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/SocialLogin.h"
#include "engine/storage/PlayerPrefs.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"

namespace {

template <class H>
void Bind(engine::Ref<engine::Button>& button, H* helper, void (H::*handler)()) {
    if (auto* b = button.Get()) b->onClick().AddListener(helper, handler);
}

void Unbind(engine::Ref<engine::Button>& button) {
    if (auto* b = button.Get()) b->onClick().RemoveAllListeners();
}

}  // namespace

void GMHelper::OnEnable() {
    // A release build never cheats, even with the panel somehow on screen.
    if (!DebugSettings::Enabled()) {
        engine::Log::Warning("GMHelper: the cheats work only in the debug mode (GAME_DEBUG=1 or --debug)");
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
    Bind(socialLoginButton, this, &GMHelper::OnClickSocialLogin);
    ShowAdState();
    ShowSocialLoginState();
}

void GMHelper::OnDisable() {
    for (auto* b : {&addItemButton, &addGold500Button, &addGold99MButton, &addGold99BButton, &clearAllButton,
                    &debugButton, &clearLocalDataButton, &adReadyButton, &adResultButton, &socialLoginButton})
        Unbind(*b);
}

void GMHelper::AddItem_3() {
    ItemManager::Instance()->AddItem(ITEMS_ADDED);
}

void GMHelper::AddGold_500() {
    GoldManager::Instance()->AddGold(500);
}

void GMHelper::AddGold_99M() {
    GoldManager::Instance()->AddGold(999'999);
}

void GMHelper::AddGold_99B() {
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
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

void GMHelper::OnClickAdReady() {
    auto* ads = AdMediationManager::Instance();
    ads->videoReady = !ads->videoReady;
    ShowAdState();
}

void GMHelper::OnClickAdResult() {
    // No answer (the show stays open) -> reward -> cancel -> no answer.
    auto* ads = AdMediationManager::Instance();
    if (!ads->autoFinishResult)
        ads->autoFinishResult = AdResult::AD_SUCCESS;
    else if (*ads->autoFinishResult == AdResult::AD_SUCCESS)
        ads->autoFinishResult = AdResult::AD_CANCEL;
    else
        ads->autoFinishResult.reset();
    ShowAdState();
}

void GMHelper::ShowAdState() {
    auto* ads = AdMediationManager::Instance();
    if (auto* t = adReadyText.Get()) t->SetText(ads->videoReady ? "Ad: ready" : "Ad: none");
    if (auto* t = adResultText.Get()) {
        const char* state = !ads->autoFinishResult                           ? "Ad ends: never"
                            : *ads->autoFinishResult == AdResult::AD_SUCCESS ? "Ad ends: reward"
                                                                             : "Ad ends: cancel";
        t->SetText(state);
    }
}

void GMHelper::OnClickSocialLogin() {
    // Cancelled -> logs in -> fails -> cancelled. Only the desktop stand-in can be steered.
    using Login = engine::platform::DesktopSocialLogin;
    auto* login = dynamic_cast<Login*>(&engine::platform::SocialLogin::Instance());
    if (!login) return;
    login->outcome = login->outcome == Login::Outcome::Cancelled  ? Login::Outcome::LoggedIn
                     : login->outcome == Login::Outcome::LoggedIn ? Login::Outcome::Failed
                                                                  : Login::Outcome::Cancelled;
    ShowSocialLoginState();
}

void GMHelper::ShowSocialLoginState() {
    using Login = engine::platform::DesktopSocialLogin;
    auto* login = dynamic_cast<Login*>(&engine::platform::SocialLogin::Instance());
    if (auto* t = socialLoginText.Get())
        t->SetText(!login                                        ? "Login: real SDK"
                   : login->outcome == Login::Outcome::LoggedIn  ? "Login: logs in"
                   : login->outcome == Login::Outcome::Cancelled ? "Login: cancelled"
                                                                 : "Login: fails");
}
