#pragma once
// The mail window (Email_Page): one mail, its title, its text and what it carries. Taking it
// (the get button, or the close button) pays the attachment through the reward popup, gold
// first and then the hint items, marks the mail read and closes the window. The server's texts
// are shown as they are: no markup of theirs is read.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/mail/EmailData.h"

class EmailRewardWindow : public engine::Cloneable<EmailRewardWindow, BaseUIWindow> {
public:
    EmailRewardWindow() { AnswerBackKey(&EmailRewardWindow::OnClickGet); }
    EmailRewardWindow(const EmailRewardWindow&) = default;

    // The mail on show; a copy starts without one.
    engine::NotCopied<std::optional<EmailData>> m_EmailData;

    // Hands the window its mail and fills the views from it.
    void ShowEmailRewardWindow(const EmailData& ed);
    // Pays the attachment, marks the mail read and closes the window.
    void OnClickGet();

    void OnShow() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GiveReward();
    void Fill();

    // Found under "Panel" when the window is made.
    engine::NotCopied<engine::Ref<engine::Text>> m_title, m_body, m_goldText, m_itemText;
    engine::NotCopied<engine::Ref<engine::GameObject>> m_gold, m_item;
    engine::NotCopied<engine::Ref<engine::Button>> m_get, m_close;
};
