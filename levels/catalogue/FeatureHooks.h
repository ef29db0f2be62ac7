#pragma once
// What the level flow needs of the meta-game's features, which stand above it: each feature
// installs its calls from its register function (the rewards the gold wallet and the daily
// tasks' mark, the ads the rewarded video, the analytics the install's media source, the sign-in
// its red dot). Until then a safe default: nothing is bought, no mark, no video, no media source yet.
//
//   FeatureHooks::SetGoldSpender([](int32_t gold) { return GoldManager::Instance()->TakeOffGold(gold); });
//
// Named events go through the framework's AnalyticsEvents, which every lower layer shares.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class FeatureHooks {
public:
    struct Calls {
        std::function<bool(int32_t gold)> spendGold;
        std::function<bool(int32_t items)> spendItems;
        std::function<bool()> taskMark;
        std::function<void()> showVideo;
        std::function<std::string()> mediaSource;
        std::function<bool()> openMail;
        std::function<int()> mailCount;
        std::function<bool()> signBadge;
        std::function<void(engine::GameObject*)> leaderboardButton;
        std::function<void(engine::GameObject*)> contestEntries;
        std::function<void(engine::GameObject*)> cashChallengeButton;
    };
    // All calls at once, as a test saves and puts them back.
    static const Calls& Installed();
    static void Install(Calls calls);

    // The unlock pages pay with it: true when the gold was taken. Default: refused.
    static void SetGoldSpender(std::function<bool(int32_t gold)> spend);
    static bool TakeOffGold(int32_t gold);

    // The boards' hints pay with it: true when the hint items were taken. Default: refused.
    static void SetItemSpender(std::function<bool(int32_t items)> spend);
    static bool TakeOffItem(int32_t items);

    // The play page's red dot on the task button: a finished daily task waits to be claimed.
    // Default: none.
    static void SetTaskMarkQuery(std::function<bool()> query);
    static bool NeedShowTaskMark();

    // The settlement's rewarded video: shows one when one is ready, with no place and no
    // callback. Default: nothing.
    static void SetVideoShower(std::function<void()> show);
    static void ShowVideoIfReady();

    // The rate pacing's attribution media source ("Organic" for an organic install). Default:
    // "", as before the attribution data arrives.
    static void SetMediaSourceQuery(std::function<std::string()> query);
    static std::string MediaSource();

    // The home window's mail button: opens the mail window with the first unread mail; false
    // when there is none. Default: none.
    static void SetMailOpener(std::function<bool()> open);
    static bool OpenUnreadMail();
    // The unread mails the home window's mail button counts. Default: 0.
    static void SetMailCountQuery(std::function<int()> query);
    static int UnreadMailCount();
    // The home window's sign-in red dot as the sign-in last decided it. Default: none.
    static void SetSignBadgeQuery(std::function<bool()> query);
    static bool NeedShowSignBadge();
    // Makes the object (home's "Button_rank", a play page's rank button) the leaderboard's
    // button: its place and its click. The windows call it once, when they are made. Default:
    // nothing, the object stays a picture.
    static void SetLeaderboardButtonMaker(std::function<void(engine::GameObject*)> make);
    static void MakeLeaderboardButton(engine::GameObject* button);
    // The timed contests' entries inside a window (home's, a play page's): made on the first
    // call and set to the contests' states on every call. The windows call it when shown and,
    // home, on the contests' messages. Default: nothing, the objects stay pictures.
    static void SetContestEntriesUpdater(std::function<void(engine::GameObject*)> update);
    static void UpdateContestEntries(engine::GameObject* window);
    // Makes home's "Contests/CashChallengeButton" the cash challenge's entry button. Called once, when home
    // is made. Default: nothing, the object stays a picture.
    static void SetCashChallengeButtonMaker(std::function<void(engine::GameObject*)> make);
    static void MakeCashChallengeButton(engine::GameObject* button);

    // Every call back to its default.
    static void Reset();
};
