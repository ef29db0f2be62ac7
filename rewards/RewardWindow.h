#pragma once
// The reward popup (Reward_Page). Every reward the player receives is paid and shown here.
// Callers show it, then hand it text: an optional handler key first, then a reward string,
// which is paid at once (without the panel's animation) and shown:
//
//   auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page);
//   popup->HandleShow("AwardLevelFirstFinish");
//   popup->HandleShow("hit_1");
//
// Confirming runs the popup's own step (rate pacing, sound, the panel shows the new balance,
// close) and then, in the same click, the one-shot steps armed for this showing, in the order
// they were armed; a step may show the popup again for a second reward. The double offer pays
// the reward again (x2, or x10 for test groups 3 and 4 on a level box) after a rewarded video.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ads/AdResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/RewardProbabilityModel.h"
#include "rewards/RewardString.h"

class RewardWindow : public engine::Cloneable<RewardWindow, BaseUIWindow> {
public:
    static constexpr const char* DOUBLE_REWARD = "double_reward";
    static constexpr const char* DOUBLE_MISSION = "double_mission";
    // Seconds the plain confirm stays hidden when the double offer opens.
    static constexpr double CONFIRM_DELAY = 2.0;

    // The reward on show; a copy starts without one.
    engine::NotCopied<RewardItemType, RewardItemType::None> rewardType;
    engine::NotCopied<int32_t> num;
    std::string LogState = DOUBLE_REWARD;
    engine::NotCopied<bool> isLevelBox;
    // Read when the popup is made.
    engine::NotCopied<RewardProbabilityModel> rewardProbability;

    // Set with the layout (see Fields).
    engine::Ref<engine::Button> confirmButton;  // inside the double panel
    engine::Ref<engine::Button> confirmSingleButton;
    engine::Ref<engine::Button> adDoubleButton;
    engine::Ref<engine::GameObject> doublePanel;
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::GameObject> gold;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> adBtnText;

    void OnShow() override;
    // A handler key, or a reward string to pay and show.
    void HandleShow(const std::string& handler) override;
    // "SetActionOnConfirm": the callback runs once on the next confirm.
    void HandleShow(const std::string& text, std::function<void()> callback) override;

    // Show and pay at once, without animation (the wheel, the free gift).
    void GiveGold(int32_t number);
    void GiveHit(int32_t number);
    // Pays the reward on show once more and shows twice the count.
    void SetDoubleReward();
    // Pays nine times the reward on show more and shows ten times the count.
    void SetTenReward();
    void SwitchADDoubleButton(const std::string& logState, int32_t baseMulti, bool isOpen);

    void ClickADDoubleButton();
    void OnAdResult(AdResult result, const std::string& name, const std::string& placementid,
                    const std::string& places);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("confirmButton", confirmButton);
        v("confirmSingleButton", confirmSingleButton);
        v("adDoubleButton", adDoubleButton);
        v("doublePanel", doublePanel);
        v("item", item);
        v("itemText", itemText);
        v("gold", gold);
        v("goldText", goldText);
        v("titleText", titleText);
        v("adBtnText", adBtnText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetItemShow(const std::string& reward);
    // Shows the reward and pays it at once; kind None pays nothing.
    void ShowAndPay(const std::string& reward);
    void SwitchADDoubleButton(bool isOpen, int32_t baseMulti);
    void HideDoubleOffer();
    void OnSettlement();
    // Pays `times` more of the reward on show and shows `shown` times it.
    void PayMore(int32_t times, int32_t shown);
    // The popup's own confirm step, first on both confirm buttons.
    void OnConfirm();
    // A step of the next confirm on both buttons; it removes itself from both when it runs.
    void AddConfirmStep(std::function<void()> step);
    void OnWindowShown(UIWindowType type);
    bool IsTestGroup() const;
    engine::Task ShowConfirmLater();

    engine::NotCopied<std::map<uint64_t, engine::Delegate<>>> m_confirmSteps;
    engine::NotCopied<uint64_t> m_nextStep;
    engine::NotCopied<engine::Coroutine> m_confirmDelay;
};
