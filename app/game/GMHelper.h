#pragma once
// The cheat panel's buttons: hint items and gold through the ordinary wallet operations, both
// wallets cleared, the on-screen read-out toggled, the saved data wiped; and, for trying the
// ad paths by hand, the ad networks' stand-ins made ready or not and set to reward, to close early
// or to never end; the attribution stand-in made to deliver an organic or a campaign install's
// conversion data; the social login stand-in set to log in, cancel or fail.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GMHelper : public engine::Cloneable<GMHelper> {
public:
    static constexpr int ITEMS_ADDED = 10;

    engine::Ref<engine::Button> addItemButton;
    engine::Ref<engine::Button> addGold500Button;
    engine::Ref<engine::Button> addGold99MButton;
    engine::Ref<engine::Button> addGold99BButton;
    engine::Ref<engine::Button> clearAllButton;
    engine::Ref<engine::Button> debugButton;
    engine::Ref<engine::Button> clearLocalDataButton;
    engine::Ref<engine::Button> adReadyButton;
    engine::Ref<engine::Button> adResultButton;
    engine::Ref<engine::Button> attributionButton;
    // The labels of the two ad buttons, showing the stand-in's state.
    engine::Ref<engine::Text> adReadyText;
    engine::Ref<engine::Text> adResultText;
    engine::Ref<engine::Text> attributionText;
    // How the social login stand-in answers the next login, and its label.
    engine::Ref<engine::Button> socialLoginButton;
    engine::Ref<engine::Text> socialLoginText;

    void AddItem_3();
    void AddGold_500();
    void AddGold_99M();
    void AddGold_99B();
    void ClearAll();
    void OnClickDebugButton();
    void OnClickClearLocalData();
    void OnClickAdReady();
    void OnClickAdResult();
    // Delivers the next of the two conversions (organic, then a campaign, in turn).
    void OnClickAttribution();

    static const char* const ORGANIC_CONVERSION;
    static const char* const CAMPAIGN_CONVERSION;
    void OnClickSocialLogin();

    template <class V>
    void Fields(V& v) {
        v("addItemButton", addItemButton);
        v("addGold500Button", addGold500Button);
        v("addGold99MButton", addGold99MButton);
        v("addGold99BButton", addGold99BButton);
        v("clearAllButton", clearAllButton);
        v("debugButton", debugButton);
        v("clearLocalDataButton", clearLocalDataButton);
        v("adReadyButton", adReadyButton);
        v("adResultButton", adResultButton);
        v("attributionButton", attributionButton);
        v("adReadyText", adReadyText);
        v("adResultText", adResultText);
        v("attributionText", attributionText);
        v("socialLoginButton", socialLoginButton);
        v("socialLoginText", socialLoginText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAdState();

    int m_attributionDelivered = 0;
    void ShowSocialLoginState();
};
