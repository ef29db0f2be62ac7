#pragma once
// A contest board row: a leaderboard row with the gold its place earns.
#include "contests/RankItem.h"
#include "rewards/GoldWithNumberView.h"

class ActivityRankItem : public engine::Cloneable<ActivityRankItem, RankItem> {
public:
    engine::Ref<GoldWithNumberView> _goldView;

    std::string GetSelfScore(const RankModel& model) const override { return std::to_string(model.level); }
    void SetGoldIcon(GoldIconState iconState, int number);
    void HideGoldIcon();

    template <class V>
    void Fields(V& v) {
        v("_goldView", _goldView);
    }
};
