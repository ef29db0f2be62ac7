#pragma once
// The level list of one one-stroke style: parses the style's level file from
// "LevelData/OneLine/" on the catalogue's worker, keeps the style's finished levels, starts a
// level on the one-stroke board (OneLine_Page and OnStarOneLine) and records a solved one.
#include <string>
#include <vector>

#include "levels/manager/BaseLevelIndexManager.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"

class OneLineLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/OneLine/";
    static constexpr float DATA_SCALE = onestroke::kDataScale;

    std::vector<OneLineLevelModel> gameInfo;  // level n is gameInfo[n - 1]

    void StartPlayLevel(int index) override;
    void Init() override;
    // Adds the level (with 0) when it is new; the record is stored and flushed on every call
    // with a level of 1 or more. `best` is not used.
    void SaveFinishedData(int finishLevel, int best) override;

    // Loads the level file and queues its parse on the catalogue's worker.
    void LoadText(const std::string& fileName);
    void LoadFinishedData();
};
