#pragma once
// The random-level contest: the player's score, one point per solved contest level, kept under
// the preference "Activity_score". Until the contest itself is built (its generated level list,
// its server reports and events), StartPlay has no list to start from and is only kept in
// recordedCalls, as are the scores added.
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"

class RandomLevelActivityManager : public tarvolen::MonoSingleton<RandomLevelActivityManager> {
public:
    static constexpr const char* SCORE_KEY = "Activity_score";

    int GetActivityScore() const { return m_score; }
    // Adds score and stores it.
    void AddActivityScore(int score);
    // Starts the contest level at the score's position of the generated list.
    void StartPlay();

    std::vector<std::string> recordedCalls;  // "AddActivityScore(<score>)", "StartPlay()"

protected:
    void Awake() override;

private:
    int m_score = 0;
};
