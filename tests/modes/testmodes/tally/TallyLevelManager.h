#pragma once
// The tally mode's level list, on the kit's level-list base: a style's level file in
// "LevelData/Tally/" holds one "target N" a line. Starting a level opens the fill page
// (FillBlock_Play_Page, whose layout in the tests carries a tally board) and hands the level to
// the board on screen, when there is one.
#include <thread>

#include "modes/kit/ModeLevelList.h"
#include "tests/modes/testmodes/tally/rules/TallyRules.h"

namespace testmodes::tally {

class TallyLevelManager : public modes::ModeLevelList<TallyLevel> {
public:
    static constexpr const char* FOLDER = "LevelData/Tally/";
    static constexpr const char* CATALOGUE_ASSET = "Tally_Load_Info";

    TallyLevelManager() : ModeLevelList(FOLDER, "Tally") {}

    mutable std::thread::id parsedOn;  // the thread that parsed the level file

    // Keeps the value it is given, so the tests see what the play flow reports.
    void SaveFinishedData(int finishedLeve, int best) override { SaveFirstSolve(finishedLeve, best); }

protected:
    modes::LevelFile<TallyLevel> ParseLevels(std::string_view text, const std::string& source) const override;
    void OpenLevel(const TallyLevel& level) override;
};

}  // namespace testmodes::tally
