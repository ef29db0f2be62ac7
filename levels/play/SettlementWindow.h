#pragma once
// The level-complete window (Settlement_Page). A mode opens it on a win and broadcasts
// OnFinishLevel (11) right after, so the window reads the progress record from before this win:
// that is how it tells a first solve from a replay. In normal play it shows the level, offers
// the next level and home and sharing; on the first solve of an award level (every
// AwardLevelInterval-th level and the style's last one) it plays the chest and then hands out one
// hint item through the reward popup.
//
// The chest's buttons wait for its end event ("OnEnd" on the chest, relayed by onAniEnd); if the
// animation never raises it, the award step runs anyway its length + 0.5 s after the start, so
// nobody is left without next, home and share.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/OnAniPlayAudio.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/OnAnimationEnd.h"

class SettlementWindow : public engine::Cloneable<SettlementWindow, BaseUIWindow> {
public:
    static constexpr const char* CHEST_STATE = "xiangzi3";
    static constexpr const char* HUMAN_STATE = "show";
    // Seconds after the chest animation's length at which the award step runs without its event.
    static constexpr double CHEST_GRACE = 0.5;

    // Set with the layout (see Fields).
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Button> backTaskButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Animator> humanAnime;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Animator> boxAnimator;
    engine::Ref<OnAnimationEnd> onAniEnd;
    engine::Ref<OnAniPlayAudio> playBoxAudio;
    engine::Ref<engine::Image> m_ShareTipImage;

    void OnShow() override;

    void InitDailyShareTip();
    // The share reward, once a day; the device bridge calls it after a successful share.
    void SuccessSare();
    void PlayBoxAudio();

    void OnClickNext();
    void OnClickHome();
    void OnClickShare();
    void OnClickBackTask();

    // Whether the chest of this showing is still waiting for its award step.
    bool IsChestPending() const { return m_chestPending; }

    template <class V>
    void Fields(V& v) {
        v("nextButton", nextButton);
        v("homeButton", homeButton);
        v("shareButton", shareButton);
        v("backTaskButton", backTaskButton);
        v("levelText", levelText);
        v("humanAnime", humanAnime);
        v("box", box);
        v("boxAnimator", boxAnimator);
        v("onAniEnd", onAniEnd);
        v("playBoxAudio", playBoxAudio);
        v("m_ShareTipImage", m_ShareTipImage);
    }

protected:
    void Awake() override;

private:
    void ShowCharacter();
    void SetButtonsEnabled(bool on);
    void PlayChest(bool lastLevel);
    void AwardStep();
    engine::Task AwardWithoutEvent(double seconds);

    // The state of one showing.
    engine::NotCopied<bool> m_chestPending;
    engine::NotCopied<bool> m_awardWithAD;
    engine::NotCopied<engine::Coroutine> m_chestFallback;
};
