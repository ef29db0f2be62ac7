/*
 * Keeps one shared set of optional calls through which the level flow reaches features that stand
 * above it. The setters and Install write into that set, and the matching functions read it at the
 * moment of use, so a feature may install its call at any time before it is needed. A call that is
 * not installed gives a neutral result instead of an error.
 */
#include "levels/catalogue/FeatureHooks.h"

namespace {

// The set is made on first use, so a feature may install its call even while other static objects
// are still being set up.
FeatureHooks::Calls& Current() {
    static FeatureHooks::Calls calls;
    return calls;
}

}  // namespace

// The reference is to the live set. To put the calls back later, copy it before Install, or it
// will show the new calls.
const FeatureHooks::Calls& FeatureHooks::Installed() {
    return Current();
}

// Replaces the whole set: a member left empty in `calls` loses the call it had before.
void FeatureHooks::Install(Calls calls) {
    Current() = std::move(calls);
}

void FeatureHooks::SetGoldSpender(std::function<bool(int32_t)> spend) {
    Current().spendGold = std::move(spend);
}

bool FeatureHooks::TakeOffGold(int32_t gold) {
    const auto& spend = Current().spendGold;
    // An empty std::function throws when called, so it is tested first. With no spender,
    // TakeOffGold(50) is false and the caller must treat the price as unpaid.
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

void FeatureHooks::SetVideoShower(std::function<void()> show) {
    Current().showVideo = std::move(show);
}

void FeatureHooks::ShowVideoIfReady() {
    if (const auto& show = Current().showVideo) show();
}

void FeatureHooks::SetMailOpener(std::function<bool()> open) {
    Current().openMail = std::move(open);
}

bool FeatureHooks::OpenUnreadMail() {
    const auto& open = Current().openMail;
    return open && open();
}

void FeatureHooks::SetMailCountQuery(std::function<int()> query) {
    Current().mailCount = std::move(query);
}

int FeatureHooks::UnreadMailCount() {
    const auto& query = Current().mailCount;
    return query ? query() : 0;
}

void FeatureHooks::SetMediaSourceQuery(std::function<std::string()> query) {
    Current().mediaSource = std::move(query);
}

std::string FeatureHooks::MediaSource() {
    const auto& query = Current().mediaSource;
    return query ? query() : std::string();
}

void FeatureHooks::SetSignBadgeQuery(std::function<bool()> query) {
    Current().signBadge = std::move(query);
}

bool FeatureHooks::NeedShowSignBadge() {
    const auto& query = Current().signBadge;
    return query && query();
}

void FeatureHooks::SetLeaderboardButtonMaker(std::function<void(engine::GameObject*)> make) {
    Current().leaderboardButton = std::move(make);
}

void FeatureHooks::MakeLeaderboardButton(engine::GameObject* button) {
    // The maker runs only with a real object, so an installed one need not check for null. The two
    // functions below keep the same rule.
    if (const auto& make = Current().leaderboardButton; make && button) make(button);
}

void FeatureHooks::SetContestEntriesUpdater(std::function<void(engine::GameObject*)> update) {
    Current().contestEntries = std::move(update);
}

void FeatureHooks::UpdateContestEntries(engine::GameObject* window) {
    if (const auto& update = Current().contestEntries; update && window) update(window);
}

void FeatureHooks::SetCashChallengeButtonMaker(std::function<void(engine::GameObject*)> make) {
    Current().cashChallengeButton = std::move(make);
}

void FeatureHooks::MakeCashChallengeButton(engine::GameObject* button) {
    if (const auto& make = Current().cashChallengeButton; make && button) make(button);
}

void FeatureHooks::Reset() {
    Current() = {};
}
