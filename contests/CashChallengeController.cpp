#include "contests/CashChallengeController.h"

int CashChallengeController::GetPassLevelCount(GameType gameType) const {
    auto it = m_passed.find(gameType);
    return it == m_passed.end() ? 0 : it->second;
}

void CashChallengeController::AddPassLevel(GameType gameType) {
    recordedCalls.push_back("AddPassLevel(" + std::to_string(static_cast<int>(gameType)) + ")");
    ++m_passed[gameType];
}
