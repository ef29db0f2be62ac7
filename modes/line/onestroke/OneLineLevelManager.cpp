/*
 * Joins the level list to the one-stroke page: parses the level text, opens a level by window and
 * messages, and records solved levels.
 */
#include "modes/line/onestroke/OneLineLevelManager.h"

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/onestroke/Messages.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

modes::LevelFile<onestroke::OneLineLevelModel> OneLineLevelManager::ParseLevels(
    std::string_view text, const std::string& source) const {
    return onestroke::ParseLevelFile(text, source);
}

void OneLineLevelManager::OpenLevel(const onestroke::OneLineLevelModel& level) {
    // The window is shown before the broadcasts, so that the page's board can be listening when
    // they arrive.
    UIManager::Instance()->ShowWindow(UIWindowType::OneLine_Page);
    Messenger<bool>::Broadcast<MessageDefines::SwitchRestoreSquareBlocksButton>(false);
    Messenger<onestroke::OneLineLevelModel, int>::Broadcast<MessageDefines::OnStarOneLine>(level, 0);
}

void OneLineLevelManager::SaveFinishedData(int finishLevel, int /*best*/) {
    if (finishLevel < 1) return;
    // The dictionary serves as a set here: the key marks the level, and an existing entry keeps
    // its value.
    if (!finishedModel.finishedDict.ContainsKey(finishLevel)) finishedModel.finishedDict.Set(finishLevel, 0);
    SaveFinishedModel();
}
