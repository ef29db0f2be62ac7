#include "rewards/AchievementController.h"

void AchievementController::ChangeTaskState(GameType gameType, int state, bool refreshUI) {
    recordedCalls.push_back("ChangeTaskState(" + std::to_string(static_cast<int>(gameType)) + ", " +
                            std::to_string(state) + ", " + (refreshUI ? "true" : "false") + ")");
}
