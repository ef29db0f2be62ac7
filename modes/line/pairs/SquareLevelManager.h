#pragma once
// The level list of one pairs style, on the kit's level list: the style's level file from
// "LevelData/Line/", the fewest moves each level was solved in, and a level started on the pairs
// board (SquareBlock_Play_Page, SwitchRestoreSquareBlocksButton off, then OnStartNewLevel with the
// level's best).
#include <string>
#include <string_view>

#include "modes/kit/ModeLevelList.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

class SquareLevelManager : public modes::ModeLevelList<pairs::SquareLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/Line/";

    SquareLevelManager() : ModeLevelList(FOLDER, "Pairs") {}

    // Keeps the smallest positive best reported for a level; a level or best below 1 is ignored.
    void SaveFinishedData(int finishedLevel, int best) override;

protected:
    modes::LevelFile<pairs::SquareLevelModel> ParseLevels(std::string_view text,
                                                          const std::string& source) const override;
    void OpenLevel(const pairs::SquareLevelModel& level) override;
};
