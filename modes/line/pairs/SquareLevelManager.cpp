#include "modes/line/pairs/SquareLevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/line/pairs/Messages.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

void SquareLevelManager::Init() {
    LoadLevelData(levelFile);
    LoadFinishedData();
}

void SquareLevelManager::LoadLevelData(const std::string& filePath) {
    totalLevel = 0;
    auto text = LoadLevelText(FOLDER);
    if (!text) return;
    const std::string path = FOLDER + filePath;
    QueueParse(path, [this, path, text = std::move(*text)] {
        auto file = ParseSquareLevelFile(text, path);
        // A refused line ends the file there: the levels before it keep their numbers.
        if (file.error)
            engine::Log::Error(*file.error + "; the file is read up to level " +
                               std::to_string(file.levels.size()));
        for (auto& level : file.levels) levelModels[level.level] = std::move(level);
        totalLevel = static_cast<int>(levelModels.size());
    });
}

void SquareLevelManager::LoadFinishedData() {
    LoadFinishedModel();
}

void SquareLevelManager::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    const auto level = levelModels.find(currentLevel);
    if (level == levelModels.end()) {
        engine::Log::Error("Pairs style " + std::to_string(static_cast<int>(style)) + " has no level " +
                           std::to_string(index) + "; nothing is started");
        return;
    }
    UIManager::Instance()->ShowWindow(UIWindowType::SquareBlock_Play_Page);
    const int best = GetFinishedDict().TryGetValue(currentLevel).value_or(0);
    Messenger<bool>::Broadcast<MessageDefines::SwitchRestoreSquareBlocksButton>(false);
    Messenger<SquareLevelModel, int>::Broadcast<MessageDefines::OnStartNewLevel>(level->second, best);
}

void SquareLevelManager::SaveFinishedData(int finishedLevel, int best) {
    if (finishedLevel <= 0 || best <= 0) return;
    auto& record = finishedModel.finishedDict;
    const int stored = record.TryGetValue(finishedLevel).value_or(0);
    record.Set(finishedLevel, stored > 0 ? std::min(best, stored) : best);
    SaveFinishedModel();
}
