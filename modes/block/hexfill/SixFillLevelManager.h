#pragma once
// The level list of one hexagon-fill style, on the kit's level-list base: the style's level file
// in "LevelData/SixFill/" is parsed by the rules on the catalogue's worker; a level starts on the
// hexagon page (SixFill_Page, then StartSixFillGame); a first solve is recorded with 0.
#include <string>
#include <string_view>

#include "modes/block/hexfill/rules/SixFillLevelModel.h"
#include "modes/kit/ModeLevelList.h"

class SixFillLevelManager : public modes::ModeLevelList<hexfill::SixFillLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/SixFill/";

    SixFillLevelManager() : ModeLevelList(FOLDER, "SixFill") {}

    void SaveFinishedData(int finishedLevel, int best) override { SaveFirstSolve(finishedLevel, best); }

protected:
    modes::LevelFile<hexfill::SixFillLevelModel> ParseLevels(std::string_view text,
                                                             const std::string& source) const override;
    void OpenLevel(const hexfill::SixFillLevelModel& level) override;
};
