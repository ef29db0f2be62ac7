/*
 * Parses the fill levels, opens a chosen one on its page and records those solved.
 */
#include "modes/line/fill/FillLevelManger.h"

#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/fill/Messages.h"
#include "modes/line/fill/rules/FillLevelText.h"

modes::LevelFile<fill::FillLevelModel> FillLevelManger::ParseLevels(std::string_view text,
                                                                    const std::string& source) const {
    // The fill error lines name the level file without its folder, as they always have.
    std::string_view name = source;
    // "LevelData/Fill/a.txt" becomes "a.txt"; a source without the folder stays whole.
    if (name.starts_with(FOLDER)) name.remove_prefix(std::string_view(FOLDER).size());
    return fill::ParseLevelFile(text, name);
}

void FillLevelManger::OpenLevel(const fill::FillLevelModel& level) {
    // The page comes first because the board hears the start message only once it has been
    // created.
    UIManager::Instance()->ShowWindow(UIWindowType::FillBlock_Play_Page);
    Messenger<fill::FillLevelModel, int>::Broadcast<MessageDefines::OnStartNewLevel_Fill>(level, 0);
}

void FillLevelManger::SaveFinishedData(int finishLevel, int /*best*/) {
    if (finishLevel < 1) return;
    // A level already recorded keeps its stored value.
    if (!finishedModel.finishedDict.ContainsKey(finishLevel)) finishedModel.finishedDict.Set(finishLevel, 0);
    SaveFinishedModel();
}
