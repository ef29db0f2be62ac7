#include "modes/line/fill/FillLevelManger.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/fill/Messages.h"
#include "modes/line/fill/rules/FillLevelText.h"

void FillLevelManger::Init() {
    LoadText(levelFile);
    LoadFinishedData();
}

void FillLevelManger::LoadText(const std::string& fileName) {
    totalLevel = 0;
    const std::string path = FOLDER + fileName;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Fill style " + std::to_string(static_cast<int>(style)) + ": the level file \"" +
                           path + "\" cannot be read; the style has no levels");
        return;
    }
    QueueParse(path, [this, fileName, text = std::move(*text)] {
        auto file = fill::ParseLevelFile(text, fileName);
        for (const auto& error : file.errors) engine::Log::Error(error);
        gameInfo = std::move(file.levels);
        totalLevel = static_cast<int>(gameInfo.size());
    });
}

void FillLevelManger::LoadFinishedData() {
    LoadFinishedModel();
}

void FillLevelManger::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    UIManager::Instance()->ShowWindow(UIWindowType::FillBlock_Play_Page);
    if (index < 1 || index > static_cast<int>(gameInfo.size())) return;
    Messenger<FillLevelModel, int>::Broadcast<MessageDefines::OnStartNewLevel_Fill>(gameInfo[index - 1], 0);
}

void FillLevelManger::SaveFinishedData(int finishLevel, int /*best*/) {
    if (finishLevel < 1) return;
    if (!finishedModel.finishedDict.ContainsKey(finishLevel)) finishedModel.finishedDict.Set(finishLevel, 0);
    SaveFinishedModel();
}
