#pragma once
// The level grid (LevelIndex_Page): the levels of the current style, five to a row, each in its
// state (LevelGridRules.h). A showing rebuilds the grid from the style's progress record, reusing
// the buttons of earlier showings and hiding the surplus, then scrolls the next level's row into
// view once the grid is laid out. The return button and the back key go to the style list.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class BaseLevelIndexManager;

class LevelIndexWindow : public engine::Cloneable<LevelIndexWindow, BaseUIWindow> {
public:
    static constexpr const char* BUTTON_TEMPLATE = "LevelIndex_Button";
    // Set for the whole app when the window is made: a finger may wander this far on a level
    // button and still tap it.
    static constexpr int DRAG_THRESHOLD = 100;
    static constexpr double GUIDANCE_DELAY = 0.4;

    LevelIndexWindow() { AnswerBackKey(&LevelIndexWindow::ShowLeveStyleWindow); }

    // Set with the layout.
    engine::Ref<engine::GameObject> buttonRoot;
    engine::Ref<engine::Button> returnButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::ScrollRect> scroll;
    // Set at run time.
    engine::Ref<engine::GameObject> indexButton;  // the template, loaded on first use
    engine::Ref<BaseLevelIndexManager> manager;

    void OnShow() override;
    void ShowLeveStyleWindow();
    void InitWindow(BaseLevelIndexManager* manager);
    // Child i of buttonRoot, or null.
    engine::GameObject* GetChild(int i) const;
    engine::Task SetScrollProcess();
    // Tutorial step 4: the first level button.
    void OnGuidance4();
    void onSuccessGuidance();

    template <class V>
    void Fields(V& v) {
        v("buttonRoot", buttonRoot);
        v("returnButton", returnButton);
        v("titleText", titleText);
        v("scroll", scroll);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task GuidanceTask();
};
