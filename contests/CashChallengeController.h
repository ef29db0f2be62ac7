#pragma once
// The cash challenge: the levels passed per game type. Until the challenge itself is built
// (today's count, the diamonds, its store and windows), the counts live for the run only; the
// calls are kept in recordedCalls.
#include <map>
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class LevelStyleManager;

class CashChallengeController : public tarvolen::MonoSingleton<CashChallengeController> {
public:
    static constexpr const char* ALL_PASSED = "You've passed all!";

    // The challenge levels passed in the game type; 0 when none.
    int GetPassLevelCount(GameType gameType) const;
    // One more level passed in the game type.
    void AddPassLevel(GameType gameType);

    // The Challenge road's next level (LevelStyleManager::StartPlayCashChallenge): the catalogue's
    // game type runs through its fourth and later styles as one sequence, so the level after the
    // ones passed starts, its style current first; with none left the toast ALL_PASSED (a literal
    // text, not a term).
    void StartNextLevel(LevelStyleManager& catalogue);

    std::vector<std::string> recordedCalls;  // "AddPassLevel(<type>)"

private:
    std::map<GameType, int> m_passed;
};
