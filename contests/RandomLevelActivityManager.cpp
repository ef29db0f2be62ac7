#include "contests/RandomLevelActivityManager.h"

#include "contests/ContestRules.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

void RandomLevelActivityManager::Awake() {
    m_score = engine::PlayerPrefs::GetInt(SCORE_KEY, 0);
}

void RandomLevelActivityManager::AddActivityScore(int score) {
    recordedCalls.push_back("AddActivityScore(" + std::to_string(score) + ")");
    const auto sum = contests::AddedScore(m_score, score);
    if (!sum) {
        engine::Log::Error("RandomLevelActivityManager: the score " + std::to_string(m_score) + " + " +
                           std::to_string(score) + " leaves the integer range; it is kept");
        return;
    }
    m_score = *sum;
    engine::PlayerPrefs::SetInt(SCORE_KEY, m_score);
}

void RandomLevelActivityManager::StartPlay() {
    recordedCalls.push_back("StartPlay()");
}
