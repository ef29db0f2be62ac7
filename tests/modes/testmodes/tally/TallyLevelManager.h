#pragma once
// The tally mode's level manager: a style's level file in "LevelData/Tally/" holds one
// "target N" a line. Starting a level opens the fill page (FillBlock_Play_Page, whose layout in
// the tests carries a tally board) and hands the level to the board on screen, when there is one.
#include <thread>
#include <vector>

#include "levels/manager/BaseLevelIndexManager.h"
#include "tests/modes/testmodes/tally/rules/TallyRules.h"

namespace testmodes::tally {

class TallyLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/Tally/";
    static constexpr const char* CATALOGUE_ASSET = "Tally_Load_Info";

    std::vector<TallyLevel> levels;  // level n at n - 1
    std::thread::id parsedOn;        // the thread that parsed the level file

    void Init() override;
    void StartPlayLevel(int index) override;
    void SaveFinishedData(int finishedLeve, int best) override { SaveFirstSolve(finishedLeve, best); }
};

}  // namespace testmodes::tally
