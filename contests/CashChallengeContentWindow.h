#pragma once
// The cash challenge's content window (CashChallenge_Content_Page): days left, the pool, the
// player's diamonds today and in all, a bar toward the top 10 and the last challenge's winners.
// It shows the values current when it opens and closes at the challenge's end.
#include <string>

#include "contests/RankItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class CashChallengeContentWindow : public engine::Cloneable<CashChallengeContentWindow, BaseUIWindow> {
public:
    static constexpr const char* rewardTipString =
        "When you are top <color=#fdcd2aff>{0}</color>,you can divide up <color=#fdcd2aff>{1}</color> Cash.";
    static constexpr const char* processTipString =
        "Collect <color=#fdcd2aff>{0}</color> to get Top <color=#fdcd2aff>{1}</color>.";
    static constexpr const char* PLACEHOLDER_NAME = "Voxen";

    CashChallengeContentWindow() { AnswerBackKey(&CashChallengeContentWindow::OnClickCloseButton); }
    CashChallengeContentWindow(const CashChallengeContentWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _collect;
    engine::Ref<engine::Text> _leftDay;
    engine::Ref<engine::Text> _cashAmount;
    engine::Ref<engine::Text> _todayCollection;
    engine::Ref<engine::Text> _totalCollection;
    engine::Ref<engine::Text> _rewardTip;
    engine::Ref<engine::Text> _top10Tip;
    engine::Ref<engine::Text> _top1Tip;
    engine::Ref<RankItem> _rankItem;
    engine::Ref<engine::GameObject> _process;

    void OnShow() override;
    void SetProcess();
    void SetLastTop10();
    void OnClickCloseButton();
    void OnClickCollectButton();

    template <class V>
    void Fields(V& v) {
        v("_close", _close);
        v("_collect", _collect);
        v("_leftDay", _leftDay);
        v("_cashAmount", _cashAmount);
        v("_todayCollection", _todayCollection);
        v("_totalCollection", _totalCollection);
        v("_rewardTip", _rewardTip);
        v("_top10Tip", _top10Tip);
        v("_top1Tip", _top1Tip);
        v("_rankItem", _rankItem);
        v("_process", _process);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChallengeEnd();
    // The k-th row (k from 1): the template's k-th sibling, made from the template when missing.
    RankItem* Row(int k);
};
