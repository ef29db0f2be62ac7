#pragma once
// The winner's window (CashChallenge_Email_Page): the place and the prize, and the button that
// asks for an e-mail address to claim it. The address is checked before anything is sent, goes
// only to an encrypted endpoint and is never written to the log.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class CashChallengeEmailWindow : public engine::Cloneable<CashChallengeEmailWindow, BaseUIWindow> {
public:
    static constexpr const char* _rankStr = "You get Top <color=#fdcd2aff>{0}</color>";
    static constexpr const char* _amountStr = "You have received <color=#fdcd2aff>$ {0}</color>";
    static constexpr const char* UNKNOWN_PRIZE = "??";
    static constexpr const char* INPUT_TITLE = "EMAIL";
    static constexpr const char* INPUT_PROMPT = "Enter your Email:";
    static constexpr const char* BAD_EMAIL = "Please input right email!";
    static constexpr const char* SEND_SUCCESS = "Send success!";
    static constexpr const char* SEND_FAIL = "Send fail!Please try again or Contact us!";

    CashChallengeEmailWindow() { AnswerBackKey(&CashChallengeEmailWindow::OnClickCloseButton); }
    CashChallengeEmailWindow(const CashChallengeEmailWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Text> _amountText;
    engine::Ref<engine::Text> _cardText;
    engine::Ref<engine::Button> _emailBtn;
    engine::Ref<engine::Button> _closeBtn;

    void OnShow() override;
    void OnClickEmailButton();
    void OnEmailInputConfirm(const std::string& email);
    void OnSendEmail(bool success);
    void OnClickCloseButton();

    template <class V>
    void Fields(V& v) {
        v("_rankText", _rankText);
        v("_amountText", _amountText);
        v("_cardText", _cardText);
        v("_emailBtn", _emailBtn);
        v("_closeBtn", _closeBtn);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
