/*
 * Shows the winner's place and prize and sends an email address to the game server. The email
 * button opens the input window, whose confirmation comes back to OnEmailInputConfirm; the address
 * and then the connection are checked before anything is sent. Both outcomes of the request meet
 * in OnSendEmail, which closes the wait window and tells the player the result. Success also
 * closes this window and the input window, while a failure leaves them for another try.
 */
#include "contests/CashChallengeEmailWindow.h"

#include "backend/api/Networker.h"
#include "backend/http/NetworkManager.h"
#include "contests/CashChallengeController.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/debug/Debugger.h"
#include "framework/ui/InputWindow.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"

namespace {

void Toast(const char* text) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(text);
}

void CloseWaitWindow() {
    auto* ui = UIManager::Instance();
    if (ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page)) ui->CloseWindow(UIWindowType::Loadingwait_Page);
}

std::string PrizeText() {
    auto* c = CashChallengeController::Instance();
    // The prize is looked up by the player's own rank; a rank missing from the table gives the
    // fixed unknown text instead of a sum.
    auto prize = c->_configModel.Prize(c->_userData.rank);
    return prize ? std::to_string(*prize) : CashChallengeEmailWindow::UNKNOWN_PRIZE;
}

}  // namespace

void CashChallengeEmailWindow::OnEnable() {
    if (auto* b = _emailBtn.Get())
        b->onClick().AddListener(this, &CashChallengeEmailWindow::OnClickEmailButton);
    if (auto* b = _closeBtn.Get())
        b->onClick().AddListener(this, &CashChallengeEmailWindow::OnClickCloseButton);
}

void CashChallengeEmailWindow::OnDisable() {
    if (auto* b = _emailBtn.Get())
        b->onClick().RemoveListener(this, &CashChallengeEmailWindow::OnClickEmailButton);
    if (auto* b = _closeBtn.Get())
        b->onClick().RemoveListener(this, &CashChallengeEmailWindow::OnClickCloseButton);
}

void CashChallengeEmailWindow::OnShow() {
    BaseUIWindow::OnShow();
    const int rank = CashChallengeController::Instance()->_userData.rank;
    // Built once so that the amount line and the card show the same value; a prize of 500 reads "$
    // 500" on the card.
    const std::string prize = PrizeText();
    if (auto* t = _rankText.Get()) t->SetText(tarvolen::Debugger::Format(_rankStr, {std::to_string(rank)}));
    if (auto* t = _amountText.Get()) t->SetText(tarvolen::Debugger::Format(_amountStr, {prize}));
    if (auto* t = _cardText.Get()) t->SetText("$ " + prize);
}

void CashChallengeEmailWindow::OnClickEmailButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    // The input window keeps this callback and may confirm after this window is gone, so it holds
    // a reference that can turn null, not a bare pointer.
    engine::Ref<CashChallengeEmailWindow> self(this);
    if (auto* input = UIManager::Instance()->ShowWindow<InputWindow>(UIWindowType::Input_Page))
        input->Set(INPUT_TITLE, INPUT_PROMPT, [self](const std::string& email) {
            if (auto* w = self.Get()) w->OnEmailInputConfirm(email);
        });
}

void CashChallengeEmailWindow::OnEmailInputConfirm(const std::string& email) {
    // A malformed address ends here with a toast, before the wait window is shown or any parameter
    // is pushed.
    if (!contests::cash::IsEmailAddress(email)) {
        Toast(BAD_EMAIL);
        return;
    }
    // The address is personal data: it never travels in the clear. Plain http to another
    // machine is refused before anything is sent, and the address never reaches the log.
    const std::string domain = tarvolen::Network::NetworkManager::Instance().Domain();
    if (!contests::cash::IsPrivateEndpoint(domain)) {
        engine::Log::Warning(
            "cash challenge: the game server is not reached over https; the winner's address is not sent");
        Toast(SEND_FAIL);
        return;
    }
    // Shown after both checks, so the early returns above have no wait window to close.
    UIManager::Instance()->ShowWindow(UIWindowType::Loadingwait_Page);
    auto& net = tarvolen::Networker::Instance();
    net.PushInternet("moneyActivityId", CashChallengeController::Instance()->_configModel.activityVersion);
    net.PushInternet("email", email);
    engine::Ref<CashChallengeEmailWindow> self(this);
    net.Internet(
        "sendEmail",
        [self](const CashChallengeController::Data&) {
            if (auto* w = self.Get()) w->OnSendEmail(true);
        },
        [self](const tarvolen::Network::NetworkError&) {
            if (auto* w = self.Get()) w->OnSendEmail(false);
        });
}

void CashChallengeEmailWindow::OnSendEmail(bool success) {
    // Closed first for either outcome, since the wait is over even when sending failed.
    CloseWaitWindow();
    if (!success) {
        Toast(SEND_FAIL);
        return;
    }
    Toast(SEND_SUCCESS);
    CloseSelf();
    auto* ui = UIManager::Instance();
    // The player may have closed the input window while the request was running, so it is looked
    // up again here.
    if (ui->GetWindowIsOpen(UIWindowType::Input_Page))
        if (BaseUIWindow* input = ui->FindWindow(UIWindowType::Input_Page)) input->CloseWithAnimation();
}

void CashChallengeEmailWindow::OnClickCloseButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseWithAnimation();
}
