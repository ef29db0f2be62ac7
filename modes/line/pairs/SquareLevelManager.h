#pragma once
// The level list of one pairs style: parses the style's level file from "LevelData/Line/" on the
// catalogue's worker, keeps the fewest moves each level was solved in, and starts a level on the
// pairs board (SquareBlock_Play_Page and OnStartNewLevel with the level's best).
#include <map>
#include <string>

#include "levels/manager/BaseLevelIndexManager.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

class SquareLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/Line/";

    std::map<int, SquareLevelModel> levelModels;  // by level number, 1 to totalLevel

    void StartPlayLevel(int index) override;
    void Init() override;
    // Keeps the smallest positive best reported for a level; a level or best below 1 is ignored.
    void SaveFinishedData(int finishedLevel, int best) override;

    // Loads the level file and queues its parse on the catalogue's worker.
    void LoadLevelData(const std::string& filePath);
    void LoadFinishedData();
};
