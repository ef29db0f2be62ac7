#pragma once
// The level list of one folding style, on the kit's level-list base: the style's level file in
// "LevelData/Flod/" is parsed by the folding rules on the catalogue's worker; a level starts on
// the folding page (FlodingLevel_page, then StartFlodingGame); a first solve is recorded with its
// value. The class name is spelled so.
#include <string>
#include <string_view>

#include "modes/block/folding/rules/FlodingLevelModel.h"
#include "modes/kit/ModeLevelList.h"

class FloadingLevelManager : public modes::ModeLevelList<folding::FlodingLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/Flod/";

    FloadingLevelManager() : ModeLevelList(FOLDER, "Folding") {}

    // A level of 1 or more not yet recorded is added with `best` (the mode sends 0) and stored.
    void SaveFinishedData(int finishedLevel, int best) override { SaveFirstSolve(finishedLevel, best); }

protected:
    modes::LevelFile<folding::FlodingLevelModel> ParseLevels(std::string_view text,
                                                             const std::string& source) const override;
    void OpenLevel(const folding::FlodingLevelModel& level) override;
};
