#pragma once
// The hint button of the play window: shows how many hint items the player holds ("3 x", or the
// "Buy" term at 0) and, on a press, asks the board in play for a hint (OnUseTipItem, 21) or,
// with no items, opens the shop. It never spends an item: the board that answers takes it.
//
// It follows RefreshItem (20) from its creation to its destruction, so a hidden button still
// shows the right count when it reappears. The count on enable comes from the hint wallet,
// which its library installs with SetItemCountSource.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TipItemController : public engine::Cloneable<TipItemController> {
public:
    // Set with the layout (see Fields).
    engine::Ref<engine::Button> tipButton;
    engine::Ref<engine::Text> numText;
    // The last count known was above 0; a copy learns it when enabled.
    engine::NotCopied<bool> canUse;

    void RefreshItem(int num);
    void OnClickTipButton();
    // OnUseTipItem whatever the count. Not for binding beside OnClickTipButton in a layout:
    // one press would then ask for two hints.
    void UseTipItem();
    // The click sound and the shop.
    void BuyTipItem();

    // The wallet's count, read on every enable.
    static void SetItemCountSource(std::function<int()> source);

    template <class V>
    void Fields(V& v) {
        v("tipButton", tipButton);
        v("numText", numText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
