#include "contests/SuperPainterActivityManager.h"

void SuperPainterActivityManager::AddActivityScore(int score, GameType gt) {
    recordedCalls.push_back("AddActivityScore(" + std::to_string(score) + ", " +
                            std::to_string(static_cast<int>(gt)) + ")");
}
