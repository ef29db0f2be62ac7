#pragma once
// The one window class behind the page of every puzzle mode (SquareBlock_Play_Page,
// FillBlock_Play_Page, HitLine_Page, OneLine_Page, ...). The pages differ only in their layout,
// which holds the mode's board; the window gives each the same frame: the title ("Level N"), the
// stage name, restart, undo, back, settings, the meta-game's side buttons, the fireworks after a
// win and the hand of the beginner hints.
//
// It never calls a board. It sends ResetSquareBlocks (8) and RestoreSquareBlocks (10), tells
// OnChangePlayWindowCoverState (33), and hears SwitchRestoreSquareBlocksButton (9), PlayLihua (22)
// and NewbieTip (24); the hint button sends OnUseTipItem (21) by itself. A page whose board does
// not hear 8 or 10 leaves that button out of its layout (levels/README.md).
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/l10n/AutoTextBackground.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/OnceGrayButton.h"
#include "levels/types/NewBieState.h"

class SquareBlockPlayWindow : public engine::Cloneable<SquareBlockPlayWindow, BaseUIWindow> {
public:
    // Seconds the fireworks play and block the buttons; a second PlayLihua starts them again.
    static constexpr double LIHUA_SECONDS = 2.0;

    SquareBlockPlayWindow() { AnswerBackKey(&SquareBlockPlayWindow::OnClickBack); }

    // Set with the layout (see Fields). resetButton and restoreButton may be missing.
    engine::Ref<engine::Button> resetButton;
    engine::Ref<OnceGrayButton> restoreButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::Button> discspinningButton;
    engine::Ref<engine::Button> signButton;
    engine::Ref<engine::Button> achieveButton;
    engine::Ref<engine::Text> title;
    engine::Ref<AutoTextBackground> levelText;
    engine::Ref<engine::GameObject> lihua;
    engine::Ref<engine::GameObject> disMask;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> achieveNew;
    engine::Ref<engine::GameObject> rankBtn;
    engine::Ref<engine::GameObject> activityRankBtn;
    // The contest entry button; the window only hides it.
    engine::Ref<engine::GameObject> _activityButton;

    engine::NotCopied<bool> isPlayingLihua;

    // The translated stage name of the style at 1-based `level` of the current game type.
    static std::string GetStageTxt(int level);

    void OnShow() override;
    void OnCover() override;
    void OnRecover() override;

    void UpdateWindowValues(int level, const std::string& leveltext);
    void LanguageCall();
    void CheckFunctionOpen();
    void ShowAchieveNew(bool isShow);

    // Button and bus handlers.
    void OnClickReset();
    void OnClickRestore();
    void OnClickBack();
    void OnClickSetting();
    void OnClickGift();
    void OnClickDiscspinning();
    void OnClickSign();
    void OnClickAchieve();
    void SwitchRestoreButton(bool isOn);
    void PlayLihua();
    void NewbieTip(NewBieState state);
    void OnShowAchieveNewIcon(bool isShow) { ShowAchieveNew(isShow); }

    template <class V>
    void Fields(V& v) {
        v("resetButton", resetButton);
        v("restoreButton", restoreButton);
        v("backButton", backButton);
        v("settingButton", settingButton);
        v("giftButton", giftButton);
        v("discspinningButton", discspinningButton);
        v("signButton", signButton);
        v("achieveButton", achieveButton);
        v("title", title);
        v("levelText", levelText);
        v("lihua", lihua);
        v("disMask", disMask);
        v("animator", animator);
        v("achieveNew", achieveNew);
        v("rankBtn", rankBtn);
        v("activityRankBtn", activityRankBtn);
        v("_activityButton", _activityButton);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Step 2 of showing, also run on a language change: title and stage name by play type.
    void ShowLevelValues(bool hideForRoads);
    void FindRankObjects();
    engine::Task EndLihuaLater();
    void SetLihua(bool on);
    // The hand's gesture over the hinted target, again and again until the hint closes.
    engine::Task PlayHandGesture(std::vector<engine::Vector2> points);
    void PlaceHand(engine::Vector2 at);

    // Found at run time, like the state of a showing: a copy finds its own.
    engine::NotCopied<engine::Ref<engine::GameObject>> m_SP_Rank;
    engine::NotCopied<engine::Ref<engine::GameObject>> m_SP_Activity;
    engine::NotCopied<engine::Ref<engine::GameObject>> m_GlobalRankBut;
    engine::NotCopied<engine::Ref<engine::GameObject>> m_RankTrans;
    engine::NotCopied<engine::Coroutine> m_lihuaTask;
    engine::NotCopied<engine::Coroutine> m_handTask;
    engine::NotCopied<bool> m_hearsRestore;
};
