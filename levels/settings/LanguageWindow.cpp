/*
 * Lets the player pick a language and marks the current one. The two lists run in parallel: entry
 * i of select_list marks entry i of button_list, and OnShow also uses the language's number as
 * that index. Taps are connected while the window is enabled.
 */
#include "levels/settings/LanguageWindow.h"

#include "engine/core/Log.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"

void LanguageWindow::Awake() {
    BaseUIWindow::Awake();
    if (button_list.size() != select_list.size() || !close_button)
        engine::Log::Error(
            "LanguageWindow: the layout needs one mark per language button and a close_button");
}

void LanguageWindow::OnEnable() {
    // Each listener captures its own button, which is how one handler can tell the languages
    // apart.
    for (auto& ref : button_list)
        if (engine::Button* b = ref.Get())
            b->onClick().AddListener(engine::UIEvent<>::Listener(this, [this, b] { switch_language(b); }));
    if (auto* b = close_button.Get()) b->onClick().AddListener(this, &LanguageWindow::Close);
}

void LanguageWindow::OnDisable() {
    for (auto& ref : button_list)
        if (engine::Button* b = ref.Get()) b->onClick().RemoveAllListeners();
    if (auto* b = close_button.Get()) b->onClick().RemoveListener(this, &LanguageWindow::Close);
}

void LanguageWindow::OnShow() {
    BaseUIWindow::OnShow();
    // As an unsigned index, a negative value would turn huge and fail the same bound check as one
    // past the end.
    const auto at = static_cast<size_t>(LanguagesController::Instance()->GetLanguageType());
    if (at < select_list.size())
        if (auto* mark = select_list[at].Get()) mark->SetActive(true);
}

void LanguageWindow::switch_language(engine::Button* button) {
    PlayWindowClickSound();
    // The object's name is the language argument, so renaming a button in the layout changes what
    // it selects.
    LanguagesController::Instance()->ChangeLanguage(button->gameObject()->name());
    // All marks go off first, so only the tapped button's mark is left on.
    for (auto& mark : select_list)
        if (auto* m = mark.Get()) m->SetActive(false);
    for (size_t i = 0; i < button_list.size() && i < select_list.size(); ++i)
        if (button_list[i].Get() == button)
            if (auto* m = select_list[i].Get()) m->SetActive(true);
}

void LanguageWindow::Close() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Setting_Page);
    CloseSelf();
}
