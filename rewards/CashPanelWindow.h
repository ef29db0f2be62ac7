#pragma once
// The currency panel (CashPanel_Page) over every window: the player's gold and hint items. It
// reads both wallets when shown and follows RefreshGold (19) and RefreshItem (20) while enabled.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class CashPanelWindow : public engine::Cloneable<CashPanelWindow, BaseUIWindow> {
public:
    CashPanelWindow() = default;
    CashPanelWindow(const CashPanelWindow&) = default;

    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> itemText;

    void OnShow() override;
    void OnRefreshGold(int gold, bool animate);
    void OnRefreshItem(int items);

    template <class V>
    void Fields(V& v) {
        v("goldText", goldText);
        v("itemText", itemText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_listening = false;
};
