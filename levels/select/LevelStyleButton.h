#pragma once
// One style of the style list (the template "Button/LevelStyle_Button"): its stage title and its
// progress as finished/total, or "Locked" when the style is closed. A tap on an open style selects
// it and opens the level grid; on a closed one it opens the stage unlock page.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/types/GameType.h"

class BaseLevelIndexManager;

class LevelStyleButton : public engine::Cloneable<LevelStyleButton> {
public:
    static constexpr int INFO_FONT_SIZE = 58;
    static constexpr int INFO_FONT_SIZE_RUSSIAN_LOCKED = 46;

    // Set with the template.
    engine::Ref<engine::Text> styleText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Button> levelStyleButton;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::GameObject> mask;    // shown while the style is closed
    std::vector<engine::SpritePtr> sprites;  // backgrounds by list position
    engine::Ref<engine::GameObject> tong;    // shown while the style is open
    engine::Ref<engine::GameObject> jiesuo;  // the unlock effect
    // Set at run time.
    int index = 0;
    int totalLevel = 0;
    LevelStyle levelStyle = LevelStyle::None;
    engine::Ref<BaseLevelIndexManager> manager;
    bool isOpen = false;

    void InitButton(int index, BaseLevelIndexManager* manager);
    void ChangeButtonState(bool isOpen, int finished);
    void OnClickButton();
    void ShowLevelIndexWindow();
    void ShowUnLockShopPage();
    // Redraws the button after its style was bought and plays the unlock effect.
    void UnlcokButton();
    void UpdateInfoText(int finished);
    int GetStageIndex() const { return index + 1; }
    LevelStyle GetButtonLevelStyle() const { return levelStyle; }

    template <class V>
    void Fields(V& v) {
        v("styleText", styleText);
        v("infoText", infoText);
        v("levelStyleButton", levelStyleButton);
        v("buttonImage", buttonImage);
        v("mask", mask);
        v("sprites", sprites);
        v("tong", tong);
        v("jiesuo", jiesuo);
    }

protected:
    void Awake() override;

private:
    int FinishedCount() const;
};
