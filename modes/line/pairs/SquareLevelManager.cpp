/*
 * Connects the pairs mode to the level list: it parses the style's level text, opens a level on
 * its page and keeps the best result. OpenLevel must show the page before it broadcasts the level,
 * since the board hears one only once it exists.
 */
#include "modes/line/pairs/SquareLevelManager.h"

#include <algorithm>

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/pairs/Messages.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

modes::LevelFile<pairs::SquareLevelModel> SquareLevelManager::ParseLevels(std::string_view text,
                                                                          const std::string& source) const {
    return pairs::ParseSquareLevelFile(text, source);
}

void SquareLevelManager::OpenLevel(const pairs::SquareLevelModel& level) {
    UIManager::Instance()->ShowWindow(UIWindowType::SquareBlock_Play_Page);
    const int best = GetFinishedDict().TryGetValue(currentLevel).value_or(0);
    Messenger<bool>::Broadcast<MessageDefines::SwitchRestoreSquareBlocksButton>(false);
    Messenger<pairs::SquareLevelModel, int>::Broadcast<MessageDefines::OnStartNewLevel>(level, best);
}

// With 7 stored, a report of 5 saves 5; with 5 stored, a report of 7 keeps 5. A stored 0 counts as
// no result, so it cannot win the minimum.
void SquareLevelManager::SaveFinishedData(int finishedLevel, int best) {
    if (finishedLevel <= 0 || best <= 0) return;
    auto& record = finishedModel.finishedDict;
    const int stored = record.TryGetValue(finishedLevel).value_or(0);
    record.Set(finishedLevel, stored > 0 ? std::min(best, stored) : best);
    SaveFinishedModel();
}
