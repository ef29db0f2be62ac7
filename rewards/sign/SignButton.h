#pragma once
// One day's button of the sign-in window, and the video button beside them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SignButton : public engine::Cloneable<SignButton> {
public:
    // Set with the layout; bgLight and eff2 may be absent.
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::Image> bgLight;
    std::vector<engine::Ref<engine::Image>> items;
    std::vector<engine::Ref<engine::Image>> itemLights;
    engine::Ref<engine::GameObject> eff1;
    engine::Ref<engine::GameObject> eff2;
    engine::Ref<engine::Text> buttonName;
    std::vector<engine::Ref<engine::Text>> itemTextList;
    std::vector<int> itemCountList;  // the counts the texts show, before the reward multiple
    engine::Ref<engine::Button> btn;

    void Inint(int index, bool isFinish, int isCurr, const engine::SpritePtr& sprite, engine::Color textColor,
               float goldAlpha, bool needLightBg);
    // Today's button signed at once, before the redraw.
    void SetFinish(const engine::SpritePtr& sprite, engine::Color textColor);

    template <class V>
    void Fields(V& v) {
        v("bg", bg);
        v("select", select);
        v("bgLight", bgLight);
        v("items", items);
        v("itemLights", itemLights);
        v("eff1", eff1);
        v("eff2", eff2);
        v("buttonName", buttonName);
        v("itemTextList", itemTextList);
        v("btn", btn);
    }

private:
    void ShowLights(bool on);
    void ShowEffects(bool on);
};

class SignButtonEx : public engine::Cloneable<SignButtonEx> {
public:
    // Set with the layout.
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> unClick_image;
    engine::Ref<engine::Text> text;
    engine::Color unClick_color = engine::Color(0.6f, 0.6f, 0.6f, 1);
    std::vector<engine::Ref<engine::Image>> icons;

    void ChangeButtonState(bool isCanClick);
    engine::Button* button() const { return gameObject()->GetComponent<engine::Button>(); }

    template <class V>
    void Fields(V& v) {
        v("bg", bg);
        v("unClick_image", unClick_image);
        v("text", text);
        v("icons", icons);
    }
};
