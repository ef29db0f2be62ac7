/*
 * Sells the catalogue's current game type for gold. OnShow looks up the price, shows it and keeps
 * it in m_price; Expense charges that kept price but reads the type afresh from the catalogue, so
 * the type has to stay the same while the page is open. A successful payment runs through
 * recording, logging and announcing before the page closes.
 */
#include "levels/unlock/UnlockShopPage.h"

#include "engine/core/Log.h"
#include "framework/debug/Debugger.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "levels/unlock/UnlockGameTypeController.h"

void UnlockShopPage::Awake() {
    BaseUIWindow::Awake();
    if (!shopButton || !closeButton || !text || !goldText)
        engine::Log::Error("UnlockShopPage: the layout lacks its shopButton, closeButton, text or goldText");
    if (auto* b = shopButton.Get()) b->onClick().AddListener(this, &UnlockShopPage::Expense);
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &UnlockShopPage::Close);
}

int UnlockShopPage::GetPrice(GameType gameType) const {
    // Jigsaw, for example, costs its own 700, while LineGame has no entry and gets 9999.
    auto it = unlockPrice.find(gameType);
    return it == unlockPrice.end() ? DEFAULT_PRICE : it->second;
}

void UnlockShopPage::OnShow() {
    BaseUIWindow::OnShow();
    const GameType gameType = LevelStyleManager::Instance()->gameType;
    m_price = GetPrice(gameType);
    if (auto* t = goldText.Get()) t->SetText(std::to_string(m_price));
    const int levels = UnlockGameTypeController::Instance()->GetPassUnlockLevelNum(gameType);
    if (auto* t = text.Get())
        t->SetText(tarvolen::Debugger::Format(
            LanguagesController::Instance()->GetTermTranslation("UnlockPassNewLevel"),
            {std::to_string(levels)}));
}

void UnlockShopPage::Expense() {
    PlayWindowClickSound();
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    const GameType gameType = catalogue.gameType;
    UnlockGameTypeController& unlocks = *UnlockGameTypeController::Instance();
    // A type that is already open costs nothing: the click skips the payment and just closes the
    // page.
    if (!unlocks.IsUnlock(gameType)) {
        // Gold goes first, and a refusal returns before anything is recorded. The page stays open,
        // so the player can press the button again after visiting the shop.
        if (!FeatureHooks::TakeOffGold(m_price)) {
            UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
            return;
        }
        // Recorded before the broadcast below, so a listener that asks IsUnlock during the
        // announcement already gets true.
        unlocks.AddUnlockGameType(gameType);
        AnalyticsEvents::LogEventTotal("unlock_gametype", "action", catalogue.GetCurrentGameTypeLogName(),
                                       false);
        Messenger<GameType>::Broadcast<MessageDefines::OnUnlockGame>(gameType);
    }
    CloseWithAnimation();
}

void UnlockShopPage::HandleShow(const std::string& handler) {
    // This is the same text field that OnShow fills, so whichever of the two runs later is what
    // the player sees.
    if (auto* t = text.Get()) t->SetText(handler);
}

void UnlockShopPage::Close() {
    PlayWindowClickSound();
    CloseWithAnimation();
}
