#pragma once
// The settled-level counters: levels won in normal play, in the random-level contest and in the
// cash challenge. They gate the tutorial, the feature unlocks and the game-type unlocking, and
// the leaderboard shows them. Kept in the preference store without a tag, read at creation.
#include <functional>

#include "framework/singleton/MonoSingleton.h"

class SettlementController : public tarvolen::MonoSingleton<SettlementController> {
public:
    static constexpr const char* SETTLEMENT = "settlementCount";
    static constexpr const char* ACTIVITY = "activityCount";
    static constexpr const char* CHALLENGE = "challengeCount";

    int settlementCount = 0;
    int acitvityCount = 0;
    int challengeCount = 0;

    // Each adds i, stores the counter and saves the store at once. AddCount also announces
    // OnSettlementAddCount (72) and, while the leaderboard is open, sends the count to the server
    // as "level".
    void AddCount(int i);
    void AddActivityCount(int i);
    void AddChallengeCount(int i);

    int GetCount() const { return settlementCount; }
    int GetActivityCount() const { return acitvityCount; }
    int GetChallengeCount() const { return challengeCount; }
    int GetAllCount() const { return settlementCount + acitvityCount; }

    // Whether the leaderboard is open (the game controller's feature gate for it). Its threshold
    // is 0, so until the game controller sets its own gate the answer is yes.
    static std::function<bool()>& RankOpen();

protected:
    void Awake() override;

private:
    // Adds i to the counter under `key`; false (logged) when the sum would leave the int range.
    static bool AddTo(int& counter, const char* key, int i);
};
