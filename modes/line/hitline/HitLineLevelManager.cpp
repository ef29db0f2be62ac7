#include "modes/line/hitline/HitLineLevelManager.h"

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/hitline/Messages.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"

void HitLineLevelManager::Init() {
    LoadLevelData(levelFile);
    LoadFinishedData();
}

void HitLineLevelManager::LoadLevelData(const std::string& file) {
    totalLevel = 0;
    auto text = LoadLevelText(FOLDER);
    if (!text) return;
    const std::string path = FOLDER + file;
    QueueParse(path, [this, path, text = std::move(*text)] {
        auto read = hitline::ParseLevelFile(text, path);
        for (const auto& error : read.errors) engine::Log::Error(error);
        levelModels = std::move(read.levels);
        // A fault that stops the read keeps the levels before it playable.
        totalLevel = read.complete ? read.headers : read.headers - 1;
    });
}

void HitLineLevelManager::LoadFinishedData() {
    LoadFinishedModel();
}

void HitLineLevelManager::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    const auto level = levelModels.find(currentLevel);
    if (level == levelModels.end()) {
        engine::Log::Error("Hit-line style " + std::to_string(static_cast<int>(style)) + " has no level " +
                           std::to_string(index) + "; nothing is started");
        return;
    }
    // The board sits in the page and listens once its content is enabled: the page goes first.
    UIManager::Instance()->ShowWindow(UIWindowType::HitLine_Page);
    Messenger<HitLineLevelModel>::Broadcast<MessageDefines::StartHitLineGame>(level->second);
}

void HitLineLevelManager::SaveFinishedData(int finishedLevel, int /*best*/) {
    SaveFirstSolve(finishedLevel, 0);
}
