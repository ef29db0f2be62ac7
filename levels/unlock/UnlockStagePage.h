#pragma once
// The stage unlock page (UnlockStage_Page): the price in gold of the style whose button opened
// it, by the style's place in the list, and a pay button. Paying with too little gold takes
// nothing, opens the shop and leaves the page open; a paid unlock opens the style and redraws its
// button with the unlock effect.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class LevelStyleButton;

class UnlockStagePage : public engine::Cloneable<UnlockStagePage, BaseUIWindow> {
public:
    static constexpr int DEFAULT_PRICE = 3000;

    UnlockStagePage() { AnswerBackKey(&UnlockStagePage::Close); }

    // Set with the layout.
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> goldText;
    // Set at run time.
    int price = DEFAULT_PRICE;
    engine::Ref<LevelStyleButton> clickedButton;

    void SetClickButton(LevelStyleButton* button);
    // The price of a 1-based stage position.
    static int GetUnlockPrice(int index);
    void SetUnlockPrice(int price);
    void Expense();
    void Close();

    template <class V>
    void Fields(V& v) {
        v("shopButton", shopButton);
        v("closeButton", closeButton);
        v("text", text);
        v("goldText", goldText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
