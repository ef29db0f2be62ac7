#pragma once
// The level list of one escape style, on the kit's level-list base: the style's level file in
// "LevelData/Escape/" is parsed by the escape rules on the catalogue's worker; a level starts on
// the escape page (Escape_page, then StartEscapeGame); a solved one is recorded once.
#include <string>
#include <string_view>

#include "modes/block/escape/rules/EscapeLevelModel.h"
#include "modes/kit/ModeLevelList.h"

class EscapeLevelManager : public modes::ModeLevelList<escape::EscapeLevelModel> {
public:
    static constexpr const char* FOLDER = "LevelData/Escape/";

    EscapeLevelManager() : ModeLevelList(FOLDER, "Escape") {}

protected:
    modes::LevelFile<escape::EscapeLevelModel> ParseLevels(std::string_view text,
                                                           const std::string& source) const override;
    void OpenLevel(const escape::EscapeLevelModel& level) override;
};
