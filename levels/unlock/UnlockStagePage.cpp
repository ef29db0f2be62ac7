/*
 * Sells one level style for gold, on behalf of the button that was clicked in the style list.
 * SetClickButton has to come before a payment: it remembers the button and derives the price from
 * its stage position. Expense then charges that price, opens the style through its level manager
 * and lets the button redraw itself.
 */
#include "levels/unlock/UnlockStagePage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "levels/select/LevelStyleButton.h"

void UnlockStagePage::Awake() {
    BaseUIWindow::Awake();
    if (!shopButton || !closeButton || !text || !goldText)
        engine::Log::Error("UnlockStagePage: the layout lacks its shopButton, closeButton, text or goldText");
}

void UnlockStagePage::OnEnable() {
    // Added on each enable and removed on each disable; a listener left over from an earlier
    // showing would make one click pay twice.
    if (auto* b = shopButton.Get()) b->onClick().AddListener(this, &UnlockStagePage::Expense);
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &UnlockStagePage::Close);
}

void UnlockStagePage::OnDisable() {
    if (auto* b = shopButton.Get()) b->onClick().RemoveAllListeners();
    if (auto* b = closeButton.Get()) b->onClick().RemoveAllListeners();
}

void UnlockStagePage::SetClickButton(LevelStyleButton* button) {
    clickedButton = button;
    // A null button leaves the old price standing, which does no harm because Expense returns
    // without a button.
    if (button) SetUnlockPrice(GetUnlockPrice(button->GetStageIndex()));
}

int UnlockStagePage::GetUnlockPrice(int index) {
    // The ranges join without gaps: stage 7 costs 700, stage 8 costs 1000. Zero, negative
    // positions and those above 15 get DEFAULT_PRICE.
    if (index >= 1 && index <= 3) return 300;
    if (index >= 4 && index <= 5) return 500;
    if (index >= 6 && index <= 7) return 700;
    if (index >= 8 && index <= 10) return 1000;
    if (index >= 11 && index <= 15) return 2000;
    return DEFAULT_PRICE;
}

void UnlockStagePage::SetUnlockPrice(int price_) {
    // The number and its label change together; Expense charges the number, even if the layout has
    // no label.
    price = price_;
    if (auto* t = goldText.Get()) t->SetText(std::to_string(price_));
}

void UnlockStagePage::Expense() {
    PlayWindowClickSound();
    LevelStyleButton* button = clickedButton.Get();
    if (!button) return;
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    BaseLevelIndexManager* manager = catalogue.GetLevelIndexManager(button->GetButtonLevelStyle());
    if (!manager) {
        // Checked before paying: gold taken for a style that cannot be opened would be lost.
        engine::Log::Error("UnlockStagePage: style " +
                           std::to_string(static_cast<int>(button->GetButtonLevelStyle())) +
                           " is not in the catalogue; nothing is bought");
        return;
    }
    if (!FeatureHooks::TakeOffGold(price)) {
        UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
        return;
    }
    // The logged name joins the current game type with the style's name, so it is written only
    // when the style belongs to that type. The purchase itself goes on either way.
    if (const auto* styles = catalogue.GetAllLevelIndexManagerByGameType(catalogue.gameType))
        if (std::find(styles->begin(), styles->end(), manager) != styles->end())
            AnalyticsEvents::LogEventTotal("unlock_stage", "action",
                                           catalogue.GetCurrentGameTypeLogName() + "_" + manager->styleName,
                                           false);
    // Reached only once the gold is taken; the style is opened before its button plays the unlock.
    manager->SetOpenInfo(true);
    button->UnlcokButton();
    CloseWithAnimation();
}

void UnlockStagePage::Close() {
    PlayWindowClickSound();
    CloseWithAnimation();
}
