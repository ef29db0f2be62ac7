#include "contests/CashChallengeController.h"

#include <vector>

#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRules.h"

int CashChallengeController::GetPassLevelCount(GameType gameType) const {
    auto it = m_passed.find(gameType);
    return it == m_passed.end() ? 0 : it->second;
}

void CashChallengeController::AddPassLevel(GameType gameType) {
    recordedCalls.push_back("AddPassLevel(" + std::to_string(static_cast<int>(gameType)) + ")");
    ++m_passed[gameType];
}

void CashChallengeController::StartNextLevel(LevelStyleManager& catalogue) {
    const int passed = GetPassLevelCount(catalogue.gameType);
    std::vector<int> counts;
    const auto* list = catalogue.GetAllLevelIndexManagerByGameType(catalogue.gameType);
    if (list)
        for (const BaseLevelIndexManager* m : *list) counts.push_back(m->totalLevel);
    if (auto next = levels::NextChallengeLevel(passed, counts)) {
        BaseLevelIndexManager* manager = (*list)[next->styleIndex];
        // The style is current before the mode's start message, so its page reads the right one.
        catalogue.currentLevelStyle = manager->style;
        manager->StartPlayLevel(next->level);
        return;
    }
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(ALL_PASSED);
}
