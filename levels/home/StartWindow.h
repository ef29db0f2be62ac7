#pragma once
// The home window (Home_Page): the hub between levels. One big button per game type in a
// vertical list (made from a template, in the order of the game-type table), each with its
// counts, the last-played mark and the locked look; the hexagon mode leads, the last-played
// one follows. A press opens the mode's style list, or says "coming soon" for a mode that has
// no levels in the catalogue yet. The back key, while the window is uncovered, asks whether
// to quit.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/ButtonAnimatorQueuer.h"
#include "levels/home/HomeOrder.h"
#include "levels/home/HomePlayGameButton.h"

class StartWindow : public engine::Cloneable<StartWindow, BaseUIWindow> {
public:
    static constexpr double UNLOCK_EFFECT_SECONDS = 5;
    static constexpr double GUIDANCE_STEP1_DELAY = 0.8;
    static constexpr double GUIDANCE_STEP2_DELAY = 0.2;

    // True until the game controller clears it right after the first home showing of the
    // process: the server's order is applied at that showing.
    static bool& isFirstShow();

    StartWindow() { AnswerBackKey(&StartWindow::OnClickSystemEscape); }
    StartWindow(const StartWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _list;  // the buttons' parent, with the vertical layout
    engine::Ref<engine::Button> _lockButton3;  // the locked placeholder, kept last
    engine::Ref<engine::Button> _gmButton;
    engine::Ref<engine::Button> _AchieveButton;    // the daily tasks
    engine::Ref<engine::GameObject> _AchieveText;  // its red dot
    engine::Ref<engine::Button> _emailBut;
    engine::Ref<engine::Text> _emailNumText;  // the unread mails
    engine::Ref<engine::Button> _giftButton;
    engine::Ref<engine::Button> _discspinningButton;  // the lucky wheel
    engine::Ref<engine::Button> _signButton;
    engine::Ref<engine::GameObject> _signNew;  // the sign-in red dot
    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _mallButton;            // the shop
    engine::Ref<ButtonAnimatorQueuer> _animatorQueuer;  // the dock's staggered entrance
    // The contests' entries (made and kept up to date by the contests, FeatureHooks): the
    // random-level contest's panel and button, the painter's button, the cash challenge's.
    engine::Ref<engine::GameObject> _activityPlayView;
    engine::Ref<engine::GameObject> _activityButton;
    engine::Ref<engine::GameObject> _SPactivityButton;
    engine::Ref<engine::GameObject> _challengeBtn;
    // Made at creation: the game-type buttons in layout order, and by type.
    std::vector<engine::Ref<HomePlayGameButton>> gameButtons;
    std::map<GameType, engine::Ref<HomePlayGameButton>> gameButtonDict;

    HomePlayGameButton* GetGameButton(GameType type) const;
    // Every button's finished and total counts.
    void UpdateData();
    void OnClickGameButton(GameType type);
    void OnClickLockButton();
    void OnClickGmButton();
    void OnClickAchieveButton();
    void OnClickEmailButton();
    void OnClickGiftButton();
    void OnClickDiscspinningButton();
    // The tasks' red dot: a finished task waits to be claimed and the tasks are open.
    void CheckAchievementNew();
    // The mail button with its count; hidden for no unread mail.
    void ShowEmailCount(int nCount);
    // The lock and highlight marks of the gated buttons.
    void CheckFunctionOpen();
    void OnClickSignButton();
    // The red dot shows when wanted and the sign-in is open to the player.
    void ChangeSignButton(bool isOpen);
    void OnClickSettingButton();
    void OnClickMallButton();
    // The contests' entry buttons, by the contests' states.
    void UpdateContestEntries();
    // The back key: the quit confirmation.
    void OnClickSystemEscape();
    // Tutorial steps 1 and 2: the guide, then the guidance game type's button.
    void OnGuidance2();
    void onSuccessGuidance();

    void OnShow() override;
    void OnRecover() override;
    template <class V>
    void Fields(V& v) {
        v("_scrollRect", _scrollRect);
        v("_list", _list);
        v("_lockButton3", _lockButton3);
        v("_gmButton", _gmButton);
        v("_AchieveButton", _AchieveButton);
        v("_AchieveText", _AchieveText);
        v("_emailBut", _emailBut);
        v("_emailNumText", _emailNumText);
        v("_giftButton", _giftButton);
        v("_discspinningButton", _discspinningButton);
        v("_signButton", _signButton);
        v("_signNew", _signNew);
        v("_settingButton", _settingButton);
        v("_mallButton", _mallButton);
        v("_animatorQueuer", _animatorQueuer);
        v("_activityPlayView", _activityPlayView);
        v("_activityButton", _activityButton);
        v("_SPactivityButton", _SPactivityButton);
        v("_challengeBtn", _challengeBtn);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The list's entries in sibling order (None for the placeholder), and back.
    levels::home::HomeList CurrentOrder() const;
    levels::home::HomeList LayoutOrder() const;
    void ApplyOrder(const levels::home::HomeList& order);
    engine::GameObject* EntryObject(GameType type) const;
    void ShowUnlockEffects();
    engine::Task ScrollTo(engine::Ref<HomePlayGameButton> button);
    engine::Task PlayUnlockEffect(engine::Ref<HomePlayGameButton> button);
    engine::Task GuidanceTask(double delay, int step);
    void ScrollIntoView(HomePlayGameButton& button);
};
