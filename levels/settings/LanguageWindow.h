#pragma once
// The language window (Language_Page): one button per language in the order of LanguageType,
// each named as ChangeLanguage takes it, with its selection mark; a choice applies at once, and
// closing returns to the settings window.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class LanguageWindow : public engine::Cloneable<LanguageWindow, BaseUIWindow> {
public:
    LanguageWindow() { AnswerBackKey(&LanguageWindow::Close); }
    LanguageWindow(const LanguageWindow&) = default;

    // Set with the layout.
    std::vector<engine::Ref<engine::Button>> button_list;
    std::vector<engine::Ref<engine::GameObject>> select_list;
    engine::Ref<engine::Button> close_button;

    void OnShow() override;
    void switch_language(engine::Button* button);
    void Close();

    template <class V>
    void Fields(V& v) {
        v("button_list", button_list);
        v("select_list", select_list);
        v("close_button", close_button);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
