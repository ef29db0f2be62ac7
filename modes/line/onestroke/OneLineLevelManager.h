#pragma once
// The level list of one one-stroke style, on the kit's level-list base: its file in
// "LevelData/OneLine/" is parsed by the mode's own parser; a level starts on the one-stroke page
// (OneLine_Page, then the undo button off and OnStarOneLine). Every solve stores the record.
#include <string>
#include <string_view>

#include "modes/kit/ModeLevelList.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"

class OneLineLevelManager : public modes::ModeLevelList<onestroke::OneLineLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/OneLine/";
    static constexpr float DATA_SCALE = onestroke::kDataScale;

    OneLineLevelManager() : ModeLevelList(FOLDER, "One-stroke") {}

    // Adds the level (with 0) when it is new; the record is stored and flushed on every call
    // with a level of 1 or more. `best` is not used.
    void SaveFinishedData(int finishLevel, int best) override;

protected:
    modes::LevelFile<onestroke::OneLineLevelModel> ParseLevels(std::string_view text,
                                                               const std::string& source) const override;
    void OpenLevel(const onestroke::OneLineLevelModel& level) override;
};
