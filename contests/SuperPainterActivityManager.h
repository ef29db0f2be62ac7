#pragma once
// The painter contest. Until the contest itself is built (its period, game type, store and
// server), it is never open, so a score is only kept in recordedCalls.
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class SuperPainterActivityManager : public tarvolen::MonoSingleton<SuperPainterActivityManager> {
public:
    // Adds to the contest score when the contest is open and its game type is gt.
    void AddActivityScore(int score, GameType gt);

    std::vector<std::string> recordedCalls;  // "AddActivityScore(<score>, <type>)"
};
