#pragma once
// One button of the level grid (the template "Button/LevelIndex_Button"): the level number and
// one of five looks, and a tap that asks the catalogue to start the level when its state allows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/types/GameType.h"

class LevelIndexButton : public engine::Cloneable<LevelIndexButton> {
public:
    // Set with the template.
    engine::Ref<engine::Button> indexButton;
    engine::Ref<engine::Text> indexText_99;
    engine::Ref<engine::Text> indexText_999;
    engine::Ref<engine::GameObject> toFinish_Image;
    engine::Ref<engine::GameObject> finished_Image;
    engine::Ref<engine::GameObject> locked_Image;
    engine::Ref<engine::GameObject> award_Image;
    engine::Ref<engine::GameObject> lastLevel_Image;
    // Behind the look of the one unfinished level a tap starts, whatever its look, so the next
    // level to play stands out also when it is an award or the last level.
    engine::Ref<engine::GameObject> nextHalo;
    // Set at run time.
    int level = 0;
    std::string leveText;  // the style's name

    // Shows the state's look and number and takes taps as the state allows; a state outside the
    // five only sets the level and its number.
    void InitButton(int level, LeveIndexState indexState, std::string leveText, bool forceAddListener);
    void SetButtonLevelText(int level);
    void ShowButtonLevelText();
    void HideButtonLevelText();
    // Click sound, then StartPlayLevel (15) with the level.
    void OnClickIndexButton();

    template <class V>
    void Fields(V& v) {
        v("indexButton", indexButton);
        v("indexText_99", indexText_99);
        v("indexText_999", indexText_999);
        v("toFinish_Image", toFinish_Image);
        v("finished_Image", finished_Image);
        v("locked_Image", locked_Image);
        v("award_Image", award_Image);
        v("lastLevel_Image", lastLevel_Image);
        v("nextHalo", nextHalo);
    }

protected:
    void Awake() override;

private:
    void ShowOnly(const engine::Ref<engine::GameObject>& look);
};
