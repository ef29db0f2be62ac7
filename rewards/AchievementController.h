#pragma once
// The daily tasks. Until the task list is built (its generation, store and window), a task
// state change is only kept in recordedCalls; no list is stored, so it changes nothing.
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class AchievementController : public tarvolen::MonoSingleton<AchievementController> {
public:
    // Sets the state of the first task of the game type when a task list is stored.
    void ChangeTaskState(GameType gameType, int state, bool refreshUI);

    std::vector<std::string> recordedCalls;  // "ChangeTaskState(<type>, <state>, <refresh>)"
};
