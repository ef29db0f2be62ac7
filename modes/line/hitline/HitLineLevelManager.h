#pragma once
// The level list of one hit-line style: parses the style's file from "LevelData/HitLine/" on
// the catalogue's worker, keeps the style's finished levels (the mode keeps no score) and
// starts a level on HitLine_Page.
#include <map>
#include <string>

#include "levels/manager/BaseLevelIndexManager.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

class HitLineLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/HitLine/";

    std::map<int, HitLineLevelModel> levelModels;  // by level number

    void StartPlayLevel(int index) override;
    void Init() override;
    // Adds a level not yet finished with the value 0 and stores the record; a repeat or a
    // level below 1 changes and stores nothing. `best` is not used.
    void SaveFinishedData(int finishedLevel, int best) override;

    // Loads the level file and queues its parse on the catalogue's worker.
    void LoadLevelData(const std::string& file);
    void LoadFinishedData();
};
