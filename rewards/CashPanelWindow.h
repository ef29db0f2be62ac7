#pragma once
// The currency panel (CashPanel_Page) over every window: the player's gold and hint items, and
// the cash challenge's diamonds while the challenge asks for them (SwitchDiamondNum, 77). A tap on
// the gold frame (cashButton) opens the shop; the button is off while the gold gain effect plays.
// It reads
// both wallets when shown and follows RefreshGold (19), RefreshItem (20) and RefreshDiamond (76)
// while enabled. A credit with animation plays the gain effect with its frame raised above every
// window; diamonds count up to their new value over 0.6 s.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class CashPanelWindow : public engine::Cloneable<CashPanelWindow, BaseUIWindow> {
public:
    static constexpr double EFFECT_SECONDS = 0.8;  // the gain effect's length
    static constexpr double diamondAni = 0.6;      // the diamond count-up's length

    CashPanelWindow() = default;
    CashPanelWindow(const CashPanelWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::GameObject> goldPanel;
    engine::Ref<engine::Button> cashButton;
    engine::Ref<engine::GameObject> diamondPanel;
    engine::Ref<engine::Text> diamondNum;

    engine::NotCopied<int> showDiamond, oldDiamond, newDiamond;

    // The compact count: plain below a million, then "1.2345M" and "1.2345B" (digits cut).
    static std::string FormatNum(int gold);
    // Where the diamond count comes from: the cash challenge installs it. Default: 0.
    static void SetDiamondCountQuery(std::function<int()> query);

    void OnShow() override;
    void OnRefreshGold(int gold, bool animate);
    void OnRefreshItem(int items);
    void OnRefreshDiamond(int diamonds, bool animate);
    void SwitchDiamondNum(bool isShow);
    // The click sound, then the shop (Mall_Page).
    void ShowMallWindow();
    // The frames are raised now (tests, and the effect's own check).
    bool GoldRaised() const { return m_goldRaised; }
    bool DiamondRaised() const { return m_diamondRaised; }

    template <class V>
    void Fields(V& v) {
        v("goldText", goldText);
        v("itemText", itemText);
        v("goldPanel", goldPanel);
        v("cashButton", cashButton);
        v("diamondPanel", diamondPanel);
        v("diamondNum", diamondNum);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Layers = std::vector<std::pair<engine::Ref<engine::Canvas>, int>>;
    static Layers Record(engine::GameObject* frame);
    static void Raise(Layers& layers, bool raised);
    static void Restore(const Layers& layers);
    engine::Task CountUp();

    engine::NotCopied<Layers> m_goldLayers, m_diamondLayers;
    engine::NotCopied<engine::Coroutine> m_diamondCoroutine;
    engine::NotCopied<bool> m_goldRaised, m_diamondRaised;
    bool m_listening = false;
};
