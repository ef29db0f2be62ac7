#pragma once
// The shop (Mall_Page): gold for a watched rewarded video, dayFreeGoldCount times a UTC day,
// counted under the day counter "FreeADGold". The game sells nothing, so the shop's list holds
// only its free-gold row: the row's button with the videos left in its corner badge, and beside
// it the exhausted view ("gray_Image"), a countdown to the end of the day.
//
// The daily number is the cap: the row's state is set every time the window shows (a reopen, a
// restart or a new day), a press with none left asks for no video, and a video that ends with
// none left pays nothing.
#include <cstdint>

#include "ads/AdResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/NextLeftTimeController.h"

class MallWindow : public engine::Cloneable<MallWindow, BaseUIWindow> {
public:
    static constexpr const char* FREE_GOLD_KEY = "FreeADGold";
    static constexpr const char* AD_PLACE = "free_gold";
    static constexpr const char* NEXT_TERM = "Next";

    MallWindow() { AnswerBackKey(&MallWindow::OnClickClose); }
    MallWindow(const MallWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> freeGoldButton;  // the row's button
    engine::Ref<engine::Text> countText;         // under it: "Panel/corner_Image/Image/Text"
    engine::Ref<engine::GameObject> grayImage;   // beside it: "gray_Image", the exhausted view
    engine::Ref<engine::Text> goldText;          // the gold one video pays

    // Videos left today: dayFreeGoldCount less today's count, never below 0.
    static int32_t GetFreeGoldCount();
    // Adds to today's count (stored) and broadcasts FreeGoldTip (25) when someone listens.
    static void AddFreeGoldCount(int32_t i);
    // Gold per video: 60 times the reward multiple.
    static int32_t GetADRewardGold();

    void OnShow() override;
    void OnClickFreeGold();
    void OnClickClose();
    void OnAdResult(AdResult result);
    // Shows the row as `left` says: the button with its count, or the exhausted view.
    void ShowRowState(int32_t left);

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
        v("freeGoldButton", freeGoldButton);
        v("countText", countText);
        v("grayImage", grayImage);
        v("goldText", goldText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNextDay();

    engine::NotCopied<bool> m_listening;
};
