#include "rewards/CashPanelWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"

void CashPanelWindow::Awake() {
    BaseUIWindow::Awake();
    if (!goldText || !itemText)
        engine::Log::Error("CashPanelWindow: the layout lacks its goldText or itemText");
}

void CashPanelWindow::OnEnable() {
    Messenger<int, bool>::AddListener<MessageDefines::RefreshGold>(this, &CashPanelWindow::OnRefreshGold);
    Messenger<int>::AddListener<MessageDefines::RefreshItem>(this, &CashPanelWindow::OnRefreshItem);
    m_listening = true;
}

void CashPanelWindow::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    StopListening<MessageDefines::RefreshGold, int, bool>(this, &CashPanelWindow::OnRefreshGold);
    StopListening<MessageDefines::RefreshItem, int>(this, &CashPanelWindow::OnRefreshItem);
}

void CashPanelWindow::OnShow() {
    BaseUIWindow::OnShow();
    OnRefreshGold(GoldManager::Instance()->GetGold(), false);
    OnRefreshItem(ItemManager::Instance()->GetItemCount());
}

void CashPanelWindow::OnRefreshGold(int gold, bool /*animate*/) {
    if (auto* t = goldText.Get()) t->SetText(std::to_string(gold));
}

void CashPanelWindow::OnRefreshItem(int items) {
    if (auto* t = itemText.Get()) t->SetText(std::to_string(items));
}
