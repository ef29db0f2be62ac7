/*
 * Connects the level list to the hexagon-fill parser and page: level text goes to
 * hexfill::ParseLevelFile, and opening a level shows the page and then broadcasts the model to
 * whoever listens for StartSixFillGame.
 */
#include "modes/block/hexfill/SixFillLevelManager.h"

#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/block/hexfill/Messages.h"
#include "modes/block/hexfill/rules/SixFillLevelText.h"

modes::LevelFile<hexfill::SixFillLevelModel> SixFillLevelManager::ParseLevels(
    std::string_view text, const std::string& source) const {
    return hexfill::ParseLevelFile(text, source);
}

void SixFillLevelManager::OpenLevel(const hexfill::SixFillLevelModel& level) {
    // The page first: its controller hears the level while the page is shown.
    UIManager::Instance()->ShowWindow(UIWindowType::SixFill_Page);
    Messenger<hexfill::SixFillLevelModel>::Broadcast<MessageDefines::StartSixFillGame>(level);
}
