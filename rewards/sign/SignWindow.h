#pragma once
// The seven-day sign-in window (Sign_Page, 22): the seven days in their states, today's button,
// the video button (or, once today's sign-ins are used, the countdown to the next day) and the
// sign-in itself through the server. Rewards are paid through the reward popup.
//
// Beyond what the server says: a day count outside the seven days pays nothing (logged) and
// leaves the window usable; a sign-in pays for the type it sent; a video watched whose report
// failed is not lost: the video button stays usable and its next press reports it again.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdResult.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/NextLeftTimeController.h"
#include "rewards/sign/SignButton.h"
#include "rewards/sign/SignRules.h"

class SignWindow : public engine::Cloneable<SignWindow, BaseUIWindow> {
public:
    SignWindow() { AnswerBackKey(&SignWindow::OnClickClose); }
    SignWindow(const SignWindow&) = default;

    // Set with the layout.
    std::vector<engine::Ref<SignButton>> buttonList;
    engine::Ref<SignButtonEx> adButton;
    engine::Ref<TimeButton> timeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> decoration;
    engine::SpritePtr pink, blue, purple;
    engine::Color normalTextColor = engine::Color(1, 1, 1, 1);
    engine::Color signedTextColor = engine::Color(0.8f, 0.8f, 0.8f, 1);

    // The current request came from the video button.
    bool isAD = false;

    void UpdateWindow();
    void UpdateSignInfo();
    void SendSignFinish();
    void GiveReward(int32_t gold, int32_t hit);

    void OnClickDay();
    void OnClickVideo();
    void OnClickClose();
    void OnVideoResult(AdResult result, const std::string& name, const std::string& placementId,
                       const std::string& places);
    void OnSignStatus(const std::string& reply);
    void OnSignReply(const std::string& reply);
    void OnSignFailed();

    // A watched video whose sign-in has not been reported yet.
    bool VideoAwaitingReport() const { return m_videoAwaitingReport; }

    void OnShow() override;
    template <class V>
    void Fields(V& v) {
        v("buttonList", buttonList);
        v("adButton", adButton);
        v("timeButton", timeButton);
        v("closeButton", closeButton);
        v("decoration", decoration);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenWait();
    void CloseWait();
    void ShowToast(const char* term);
    SignButton* Day(int32_t index) const;

    engine::NotCopied<bool> m_videoAwaitingReport;
    engine::NotCopied<int32_t> m_sentType;
    engine::Ref<engine::Button> m_boundDay;
};
