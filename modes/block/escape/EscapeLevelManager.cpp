/*
 * Connects the shared level list to the escape mode: it hands level text to the escape parser and
 * sends a chosen level to the board by message.
 */
#include "modes/block/escape/EscapeLevelManager.h"

#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/block/escape/Messages.h"
#include "modes/block/escape/rules/EscapeLevelText.h"

modes::LevelFile<escape::EscapeLevelModel> EscapeLevelManager::ParseLevels(std::string_view text,
                                                                           const std::string& source) const {
    // This runs on a worker, so it should touch only its arguments and no engine objects.
    return escape::ParseLevelFile(text, source);
}

void EscapeLevelManager::OpenLevel(const escape::EscapeLevelModel& level) {
    // The page first: its board hears the level while the page is shown.
    UIManager::Instance()->ShowWindow(UIWindowType::Escape_page);
    Messenger<escape::EscapeLevelModel>::Broadcast<MessageDefines::StartEscapeGame>(level);
}
