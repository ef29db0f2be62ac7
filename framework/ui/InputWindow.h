#pragma once
// The text input window (Input_Page). Callers show it and then Set its titles and the action
// that receives the entered text:
//
//   if (auto* input = UIManager::Instance()->ShowWindow<InputWindow>(UIWindowType::Input_Page))
//       input->Set(title, hint, [](const std::string& email) { ... });
//
// Confirm hands the field's text to the action and leaves the window open (the caller closes
// it); the field is emptied on every show and the action forgotten on close.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class InputWindow : public engine::Cloneable<InputWindow, BaseUIWindow> {
public:
    InputWindow() { AnswerBackKey(&InputWindow::OnClickCloseButton); }
    InputWindow(const InputWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _confirm;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _bigTitle;
    engine::Ref<engine::Text> _smallTitle;
    // Set at run time.
    std::function<void(const std::string&)> confirmAction;

    void Set(const std::string& bigTitle, const std::string& smallTitle,
             std::function<void(const std::string&)> action);

    void OnClickConfirm();
    void OnClickCloseButton();

    void OnShow() override;
    void OnClose() override;
    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_closeBtn", _closeBtn);
        v("_confirm", _confirm);
        v("_inputField", _inputField);
        v("_bigTitle", _bigTitle);
        v("_smallTitle", _smallTitle);
    }

protected:
    void Awake() override;
};
