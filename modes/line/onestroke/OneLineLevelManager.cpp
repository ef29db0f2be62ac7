#include "modes/line/onestroke/OneLineLevelManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/onestroke/Messages.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

void OneLineLevelManager::Init() {
    LoadText(levelFile);
    LoadFinishedData();
}

void OneLineLevelManager::LoadText(const std::string& fileName) {
    totalLevel = 0;
    const std::string path = FOLDER + fileName;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("One-stroke style " + std::to_string(static_cast<int>(style)) +
                           ": the level file \"" + path + "\" cannot be read; the style has no levels");
        return;
    }
    QueueParse(path, [this, fileName, text = std::move(*text)] {
        auto file = onestroke::ParseLevelFile(text, fileName);
        if (file.error) engine::Log::Error(*file.error);
        gameInfo = std::move(file.levels);
        totalLevel = static_cast<int>(gameInfo.size());
    });
}

void OneLineLevelManager::LoadFinishedData() {
    LoadFinishedModel();
}

void OneLineLevelManager::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    UIManager::Instance()->ShowWindow(UIWindowType::OneLine_Page);
    if (index < 1 || index > static_cast<int>(gameInfo.size())) return;
    Messenger<bool>::Broadcast<MessageDefines::SwitchRestoreSquareBlocksButton>(false);
    Messenger<OneLineLevelModel, int>::Broadcast<MessageDefines::OnStarOneLine>(gameInfo[index - 1], 0);
}

void OneLineLevelManager::SaveFinishedData(int finishLevel, int /*best*/) {
    if (finishLevel < 1) return;
    if (!finishedModel.finishedDict.ContainsKey(finishLevel)) finishedModel.finishedDict.Set(finishLevel, 0);
    SaveFinishedModel();
}
