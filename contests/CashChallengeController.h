#pragma once
// The cash challenge: the levels passed per game type. Until the challenge itself is built
// (today's count, the diamonds, its store and windows), the counts live for the run only; the
// calls are kept in recordedCalls.
#include <map>
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class CashChallengeController : public tarvolen::MonoSingleton<CashChallengeController> {
public:
    // The challenge levels passed in the game type; 0 when none.
    int GetPassLevelCount(GameType gameType) const;
    // One more level passed in the game type.
    void AddPassLevel(GameType gameType);

    std::vector<std::string> recordedCalls;  // "AddPassLevel(<type>)"

private:
    std::map<GameType, int> m_passed;
};
