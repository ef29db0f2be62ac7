#pragma once
// The lamps mode's level manager: a style's level file in "LevelData/Lamps/" holds one row a
// line. Starting a level hands it to the row on screen, when there is one.
#include <thread>
#include <vector>

#include "levels/manager/BaseLevelIndexManager.h"
#include "tests/modes/testmodes/lamps/rules/LampsRules.h"

namespace testmodes::lamps {

class LampsLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/Lamps/";
    static constexpr const char* CATALOGUE_ASSET = "Lamps_Load_Info";

    std::vector<LampsLevel> levels;  // level n at n - 1
    std::thread::id parsedOn;        // the thread that parsed the level file

    void Init() override;
    void StartPlayLevel(int index) override;
    void SaveFinishedData(int finishedLeve, int best) override { SaveFirstSolve(finishedLeve, best); }
};

}  // namespace testmodes::lamps
