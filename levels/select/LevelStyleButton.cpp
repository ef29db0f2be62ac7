/*
 * Draws one style of the list and routes its tap. InitButton binds the button to a manager and a
 * list position, then ChangeButtonState picks the open or locked look; later redraws go through
 * ChangeButtonState too, with the open state read afresh from the manager. The isOpen flag it
 * leaves behind decides where the next tap goes.
 */
#include "levels/select/LevelStyleButton.h"

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/StageNames.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "levels/types/Messages.h"
#include "levels/unlock/UnlockStagePage.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void LevelStyleButton::Awake() {
    if (!styleText || !infoText || !levelStyleButton || !buttonImage)
        engine::Log::Error(
            "LevelStyleButton: the template lacks its styleText, infoText, button or buttonImage");
}

// Runs again on a reused button, so it sets every run-time field. A null manager gives a closed
// button with no levels and style None.
void LevelStyleButton::InitButton(int index_, BaseLevelIndexManager* manager_) {
    manager = manager_;
    index = index_;
    totalLevel = manager_ ? manager_->GetTotalLevelNum() : 0;
    levelStyle = manager_ ? manager_->style : LevelStyle::None;
    // Backgrounds repeat along the list: with 4 sprites, index 5 takes sprite 1. The check for an
    // empty list also keeps the remainder from dividing by zero.
    if (!sprites.empty())
        if (auto* image = buttonImage.Get())
            image->SetSprite(sprites[static_cast<size_t>(index_) % sprites.size()]);
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    if (const int position = catalogue.GetIndex(catalogue.gameType, manager_); position != 0)
        if (auto* t = styleText.Get()) t->SetText(StageNames::GetStageTxt(position));
    // Needs totalLevel from above, which ChangeButtonState prints after the slash.
    ChangeButtonState(manager_ && manager_->GetOpenInfo(), FinishedCount());
    if (auto* b = levelStyleButton.Get()) {
        // Without this, a button reused over three showings would answer one tap three times.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(this, &LevelStyleButton::OnClickButton);
    }
    // Hides the effect that an earlier UnlcokButton may have left on.
    SetShown(jiesuo, false);
}

void LevelStyleButton::ChangeButtonState(bool isOpen_, int finished) {
    isOpen = isOpen_;
    SetShown(tong, isOpen_);
    SetShown(mask, !isOpen_);
    engine::Text* info = infoText.Get();
    if (!info) return;
    if (isOpen_) {
        info->SetFontSize(INFO_FONT_SIZE);
        info->SetText(std::to_string(finished) + "/" + std::to_string(totalLevel));
        return;
    }
    const LanguagesController& languages = *LanguagesController::Instance();
    // Only the locked text has a smaller size for Russian; the open branch sets the normal size
    // again, so an unlocked button does not keep the small one.
    info->SetFontSize(languages.GetLanguageType() == LanguageType::Russian ? INFO_FONT_SIZE_RUSSIAN_LOCKED
                                                                           : INFO_FONT_SIZE);
    info->SetText(languages.GetTermTranslation("Locked"));
}

void LevelStyleButton::OnClickButton() {
    if (isOpen)
        ShowLevelIndexWindow();
    else
        ShowUnLockShopPage();
}

void LevelStyleButton::ShowLevelIndexWindow() {
    PlayWindowClickSound();
    // The style is announced before the grid opens, because LevelIndexWindow reads the current
    // style as it is shown.
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(levelStyle);
    UIManager::Instance()->ShowWindow(UIWindowType::LevelIndex_Page);
}

void LevelStyleButton::ShowUnLockShopPage() {
    PlayWindowClickSound();
    // The page is given this button so that it knows which style the tap was for.
    if (auto* page = UIManager::Instance()->ShowWindow<UnlockStagePage>(UIWindowType::UnlockStage_Page))
        page->SetClickButton(this);
}

void LevelStyleButton::UnlcokButton() {
    ChangeButtonState(manager && manager->GetOpenInfo(), FinishedCount());
    SetShown(jiesuo, true);
}

void LevelStyleButton::UpdateInfoText(int finished) {
    ChangeButtonState(manager && manager->GetOpenInfo(), finished);
}

int LevelStyleButton::FinishedCount() const {
    const BaseLevelIndexManager* m = manager.Get();
    return m ? m->GetFinishedDict().Count() : 0;
}
