/*
 * Reads the style's level text with the rules' parser, and opens a level by showing its page and
 * then broadcasting the level, in that order, so that the board on the page can hear it.
 */
#include "modes/line/hitline/HitLineLevelManager.h"

#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/hitline/Messages.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"

modes::LevelFile<HitLineLevelModel> HitLineLevelManager::ParseLevels(std::string_view text,
                                                                     const std::string& source) const {
    return hitline::ParseLevelFile(text, source);
}

void HitLineLevelManager::OpenLevel(const HitLineLevelModel& level) {
    // The board sits in the page: the page goes first.
    UIManager::Instance()->ShowWindow(UIWindowType::HitLine_Page);
    Messenger<HitLineLevelModel>::Broadcast<MessageDefines::StartHitLineGame>(level);
}
