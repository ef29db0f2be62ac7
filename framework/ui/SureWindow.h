#pragma once
// The yes/no confirmation (Sure_Page). Callers show it and hand it the question and the action
// to run on yes:
//
//   if (auto* sure = UIManager::Instance()->ShowWindow<SureWindow>(UIWindowType::Sure_Page))
//       sure->HandleShow(languages->GetTermTranslation("Quit_tip"), [] { Quit(); });
//
// Either button forgets the action and closes the window; the back key acts as no while the
// window is uncovered. Yes without an action only closes.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class SureWindow : public engine::Cloneable<SureWindow, BaseUIWindow> {
public:
    SureWindow() { AnswerBackKey(&SureWindow::OnClickNo); }
    SureWindow(const SureWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> text;
    // Set at run time.
    std::function<void()> callback;

    void HandleShow(const std::string& handler, std::function<void()> action) override;
    using BaseUIWindow::HandleShow;

    void OnClickYes();
    void OnClickNo();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("yesButton", yesButton);
        v("noButton", noButton);
        v("text", text);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
