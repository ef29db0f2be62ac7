#pragma once
// The rank and reward window of both timed contests (ActivityRank_Page): while a contest runs,
// its board with a countdown to the end and the play button; after the end, the final place
// with the gold it earns and the claim button, or the place alone. Which contest it shows is
// set by the contest's manager right before it opens the window.
#include <string>
#include <vector>

#include "contests/ActivityRankItem.h"
#include "contests/ContestCore.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/DynamicScroll.h"
#include "levels/types/FunctionUnlock.h"
#include "rewards/GoldWithNumberView.h"
#include "rewards/LeftTimeView.h"

enum class ActivityWindowState { GoOn = 0, Finished_Reward = 1, Finished_NoReward = 2 };

class ActivityRankWindow : public engine::Cloneable<ActivityRankWindow, BaseUIWindow> {
public:
    static inline ENUM_FUNCTION_UNLOCK ENUM_FUNCTION = ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY;

    // The list rectangle per state: height and y.
    struct ListPlace {
        float height, y;
    };
    static constexpr ListPlace LIST_PLACES[] = {{1021, -261}, {954, -76}, {1172, -186}};
    static constexpr float LIST_WIDTH = 935;

    ActivityRankWindow() { AnswerBackKey(&ActivityRankWindow::OnClickClose); }
    ActivityRankWindow(const ActivityRankWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _closeBtn, _claimBtn, _playButton;
    engine::Ref<engine::RectTransform> _scrollTransform;
    engine::Ref<engine::GameObject> _goonTop, _rewardTop, _SPgoonTop, _SPrewardTop;
    engine::Ref<engine::GameObject> _rankIcon, _rewardIcon;
    engine::Ref<engine::Text> _rankText, _goOnTip;
    engine::Ref<GoldWithNumberView> _rewardView;
    engine::Ref<DynamicScroll> _dynamicScroll;
    engine::Ref<ActivityRankItem> _selfRankItem;
    engine::Ref<LeftTimeView> _leftTimeView;
    engine::Ref<engine::Image> _downMask;
    std::string _downMask1 = "Sprites/rank/mask_reward";
    std::string _downMask2 = "Sprites/rank/mask_plain";

    ActivityWindowState state() const { return m_state; }
    // The manager of the contest shown.
    static ContestCore* Manager();
    bool IsPainter() const { return ENUM_FUNCTION == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER; }

    void OnShow() override;
    void UpdateWindowValue();
    void SwitchWindowState(ActivityWindowState state);
    void OnProcessChange(int process, const std::vector<engine::GameObject*>& rows);
    void OnSelfRankVisable(bool inView);
    void OnClickClose();
    void OnClickClaim();
    void OnClickPlay();

    template <class V>
    void Fields(V& v) {
        v("_closeBtn", _closeBtn);
        v("_claimBtn", _claimBtn);
        v("_scrollTransform", _scrollTransform);
        v("_goonTop", _goonTop);
        v("_rewardTop", _rewardTop);
        v("_rankIcon", _rankIcon);
        v("_rankText", _rankText);
        v("_rewardIcon", _rewardIcon);
        v("_rewardView", _rewardView);
        v("_dynamicScroll", _dynamicScroll);
        v("_selfRankItem", _selfRankItem);
        v("_leftTimeView", _leftTimeView);
        v("_goOnTip", _goOnTip);
        v("_downMask", _downMask);
        v("_downMask1", _downMask1);
        v("_downMask2", _downMask2);
        v("_playButton", _playButton);
        v("_SPgoonTop", _SPgoonTop);
        v("_SPrewardTop", _SPrewardTop);
    }

protected:
    void Awake() override;

private:
    // The place the window shows: the server's own after the end, the merged one while running.
    int ShownPlace(ContestCore& m, contests::ActivityState phase) const;
    void OnClaimReply(const ContestCore::Data& data, const std::string& key, int ticket);

    engine::NotCopied<ActivityWindowState> m_state;
};
