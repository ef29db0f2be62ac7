#pragma once
// The style list (LevelStyle_Page): one button per style of the selected game type, in the order
// of its catalogue asset. A showing rebuilds the buttons from the catalogue, reusing those of
// earlier showings and hiding the surplus, so the progress shown is always current. The return
// button and the back key go home.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/ButtonAnimatorQueuer.h"

class LevelStyleWindow : public engine::Cloneable<LevelStyleWindow, BaseUIWindow> {
public:
    static constexpr const char* BUTTON_TEMPLATE = "LevelStyle_Button";
    static constexpr double GUIDANCE_DELAY = 0.8;

    LevelStyleWindow() { AnswerBackKey(&LevelStyleWindow::ShowStartWindow); }

    // Set with the layout.
    engine::Ref<engine::Button> returnButton;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<ButtonAnimatorQueuer> _animatorQueuer;

    void OnShow() override;
    void ShowStartWindow();
    void SetTitle();
    void InitStyleButton();
    // Child i of content, or null.
    engine::GameObject* GetContentChild(int i) const;
    // Tutorial step 3: the first style button.
    void OnGuidance3();
    void onSuccessGuidance();

    template <class V>
    void Fields(V& v) {
        v("returnButton", returnButton);
        v("content", content);
        v("title_text", title_text);
        v("_scrollRect", _scrollRect);
        v("_animatorQueuer", _animatorQueuer);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task GuidanceTask();
};
