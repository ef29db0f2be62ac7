#pragma once
// The level list of one fill style, on the kit's level-list base: the style's level file in
// "LevelData/Fill/" is parsed by the fill rules on the catalogue's worker; a level starts on the
// fill board (FillBlock_Play_Page, then OnStartNewLevel_Fill); a solved one is recorded. The
// class name is spelled so.
#include <string>
#include <string_view>

#include "modes/kit/ModeLevelList.h"
#include "modes/line/fill/rules/FillLevelModel.h"

class FillLevelManger : public modes::ModeLevelList<fill::FillLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/Fill/";

    FillLevelManger() : ModeLevelList(FOLDER, "Fill") {}

    // Adds the level (with 0) when it is new; the record is stored and flushed on every call
    // with a level of 1 or more, also when nothing changed. `best` is not used.
    void SaveFinishedData(int finishLevel, int best) override;

protected:
    modes::LevelFile<fill::FillLevelModel> ParseLevels(std::string_view text,
                                                       const std::string& source) const override;
    void OpenLevel(const fill::FillLevelModel& level) override;
};
