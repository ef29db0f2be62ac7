/*
 * Passes level text to the folding rules' parser, and opens a chosen level by showing its page and
 * broadcasting the level.
 */
#include "modes/block/folding/FloadingLevelManager.h"

#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/block/folding/Messages.h"
#include "modes/block/folding/rules/FlodingLevelText.h"

modes::LevelFile<folding::FlodingLevelModel> FloadingLevelManager::ParseLevels(
    std::string_view text, const std::string& source) const {
    return folding::ParseLevelFile(text, source);
}

void FloadingLevelManager::OpenLevel(const folding::FlodingLevelModel& level) {
    // The page comes first, because the board that hears the broadcast lives on it.
    UIManager::Instance()->ShowWindow(UIWindowType::FlodingLevel_page);
    Messenger<folding::FlodingLevelModel>::Broadcast<MessageDefines::StartFlodingGame>(level);
}
