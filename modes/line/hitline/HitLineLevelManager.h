#pragma once
// The level list of one hit-line style, on the kit's level-list base: the style's file in
// "LevelData/HitLine/" is read by the rules' parser; a level starts on HitLine_Page. The mode
// keeps no score: a level is stored once, on its first solve, with 0.
#include <string>
#include <string_view>

#include "modes/kit/ModeLevelList.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

class HitLineLevelManager : public modes::ModeLevelList<HitLineLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/HitLine/";

    HitLineLevelManager() : ModeLevelList(FOLDER, "Hit-line") {}

protected:
    modes::LevelFile<HitLineLevelModel> ParseLevels(std::string_view text,
                                                    const std::string& source) const override;
    void OpenLevel(const HitLineLevelModel& level) override;
};
