#include "levels/catalogue/FeatureHooks.h"

namespace {

FeatureHooks::Calls& Current() {
    static FeatureHooks::Calls calls;
    return calls;
}

}  // namespace

const FeatureHooks::Calls& FeatureHooks::Installed() {
    return Current();
}

void FeatureHooks::Install(Calls calls) {
    Current() = std::move(calls);
}

void FeatureHooks::SetGoldSpender(std::function<bool(int32_t)> spend) {
    Current().spendGold = std::move(spend);
}

bool FeatureHooks::TakeOffGold(int32_t gold) {
    const auto& spend = Current().spendGold;
    return spend && spend(gold);
}

void FeatureHooks::SetItemSpender(std::function<bool(int32_t)> spend) {
    Current().spendItems = std::move(spend);
}

bool FeatureHooks::TakeOffItem(int32_t items) {
    const auto& spend = Current().spendItems;
    return spend && spend(items);
}

void FeatureHooks::SetTaskMarkQuery(std::function<bool()> query) {
    Current().taskMark = std::move(query);
}

bool FeatureHooks::NeedShowTaskMark() {
    const auto& query = Current().taskMark;
    return query && query();
}

void FeatureHooks::SetLeaderboardButtonMaker(std::function<void(engine::GameObject*)> make) {
    Current().leaderboardButton = std::move(make);
}

void FeatureHooks::MakeLeaderboardButton(engine::GameObject* button) {
    if (const auto& make = Current().leaderboardButton; make && button) make(button);
}

void FeatureHooks::Reset() {
    Current() = {};
}
