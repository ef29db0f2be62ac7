/*
 * Shows one mail and pays what it carries. The mail in m_EmailData drives everything:
 * ShowEmailRewardWindow sets it, Fill draws the views from it, and GiveReward empties it as it
 * pays. Awake finds the views by path, and later uses test each one, so a layout lacking some of
 * them still runs. Both buttons lead to OnClickGet, which pays first and closes afterwards.
 */
#include "rewards/mail/EmailRewardWindow.h"

#include "analytics/EventLogger.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "rewards/RewardWindow.h"
#include "rewards/mail/EmailManager.h"

namespace {

// A null panel, a path not found and an object without the component all end in an empty Ref, so
// Awake can look up every view without checks between.
template <class T>
engine::Ref<T> Under(engine::GameObject* panel, const char* path) {
    engine::GameObject* go = panel ? panel->Find(path) : nullptr;
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

engine::Ref<engine::GameObject> ObjectUnder(engine::GameObject* panel, const char* path) {
    return engine::Ref<engine::GameObject>(panel ? panel->Find(path) : nullptr);
}

// "0" attaches nothing either: a popup of zero would pay nothing.
bool Attached(const std::string& amount) {
    // "" and "000" attach nothing, while "050" does because of its 5. Characters other than digits
    // would count as an amount too, so this relies on the check made when the mail was read.
    return !amount.empty() && amount.find_first_not_of('0') != std::string::npos;
}

void ShowReward(const std::string& reward) {
    if (auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page))
        popup->HandleShow(reward);
}

}  // namespace

void EmailRewardWindow::Awake() {
    BaseUIWindow::Awake();
    engine::GameObject* panel = gameObject()->Find("Panel");
    m_title = Under<engine::Text>(panel, "ImageBg/title_Text");
    m_body = Under<engine::Text>(panel, "ImageBg/Image/Text");
    m_gold = ObjectUnder(panel, "RewardArea/ImageGold");
    m_item = ObjectUnder(panel, "RewardArea/ImageItem");
    m_goldText = Under<engine::Text>(panel, "RewardArea/ImageGold/Text");
    m_itemText = Under<engine::Text>(panel, "RewardArea/ImageItem/Text");
    m_get = Under<engine::Button>(panel, "ButtonGet");
    m_close = Under<engine::Button>(panel, "ButtonClose");
    // This reports and does not stop the window. The two amount texts are not part of the test.
    if (!m_title.Get() || !m_body.Get() || !m_gold.Get() || !m_item.Get() || !m_get.Get() || !m_close.Get())
        engine::Log::Error(
            "EmailRewardWindow: the layout lacks one of Panel/ImageBg/title_Text, Panel/ImageBg/Image/Text, "
            "Panel/RewardArea/ImageGold, Panel/RewardArea/ImageItem, Panel/ButtonGet, Panel/ButtonClose");
    // The server's words are the player's to read, never markup.
    for (auto* text : {m_title.Get(), m_body.Get()})
        if (text) text->SetSupportRichText(false);
}

void EmailRewardWindow::OnEnable() {
    if (auto* b = m_get.Get()) b->onClick().AddListener(this, &EmailRewardWindow::OnClickGet);
    if (auto* b = m_close.Get()) b->onClick().AddListener(this, &EmailRewardWindow::OnClickGet);
}

// Undoes OnEnable, so a window enabled again does not answer one press twice.
void EmailRewardWindow::OnDisable() {
    if (auto* b = m_get.Get()) b->onClick().RemoveListener(this, &EmailRewardWindow::OnClickGet);
    if (auto* b = m_close.Get()) b->onClick().RemoveListener(this, &EmailRewardWindow::OnClickGet);
}

// With no mail set, Fill blanks the texts and hides both attachments, so nothing of an earlier
// mail stays on screen.
void EmailRewardWindow::OnShow() {
    BaseUIWindow::OnShow();
    Fill();
}

void EmailRewardWindow::ShowEmailRewardWindow(const EmailData& ed) {
    m_EmailData = ed;
    Fill();
}

void EmailRewardWindow::Fill() {
    const std::optional<EmailData>& mail = m_EmailData;
    if (auto* t = m_title.Get()) t->SetText(mail ? mail->title : "");
    if (auto* t = m_body.Get()) t->SetText(mail ? mail->content : "");
    const bool gold = mail && Attached(mail->coin), item = mail && Attached(mail->tool);
    if (auto* g = m_gold.Get()) g->SetActive(gold);
    if (auto* i = m_item.Get()) i->SetActive(item);
    if (auto* t = m_goldText.Get()) t->SetText(gold ? "x" + mail->coin : "");
    if (auto* t = m_itemText.Get()) t->SetText(item ? "x" + mail->tool : "");
}

void EmailRewardWindow::OnClickGet() {
    PlayWindowClickSound();
    GiveReward();
    CloseSelf();
}

void EmailRewardWindow::GiveReward() {
    if (!m_EmailData.has_value()) return;
    // Copied because the member is emptied on the next line, while the payment, the read mark and
    // the event below still need the mail.
    const EmailData mail = *m_EmailData;
    m_EmailData = std::nullopt;  // a second press pays nothing
    const bool gold = Attached(mail.coin), item = Attached(mail.tool);
    if (gold) {
        // Both rewards use the same popup, so the second waits until the first is confirmed. With
        // coin "50" and tool "3" the popup shows "gold_50", and confirming it shows "hit_3".
        ShowReward("gold_" + mail.coin);
        if (item)
            if (auto* popup = UIManager::Instance()->GetUIWindow<RewardWindow>(UIWindowType::Reward_Page)) {
                // The action runs after this method has returned, so it captures its own string
                // and nothing of the window.
                const std::string second = "hit_" + mail.tool;
                popup->HandleShow("SetActionOnConfirm", [second] { ShowReward(second); });
            }
    } else if (item) {
        ShowReward("hit_" + mail.tool);
    }
    // Done for a mail without an attachment as well; otherwise it would stay first in the unread
    // list and open again.
    EmailManager::Instance()->AddReadedEmailIDToLocalList(mail);
    if (mail.fromType == 2)
        EventLogger::Instance().LogEventTotal("activity_reward", "EmailRewardTime", "");
    else if (mail.fromType == 3)
        EventLogger::Instance().LogEventTotal("spuerPainterPlay_activity", "EmailRewardTime", "");
}
