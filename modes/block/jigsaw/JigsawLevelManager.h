#pragma once
// The level list of one jigsaw style, on the kit's level-list base: the style's package in
// "LevelData/Jigsaw/" names one level resource per line (a name that would leave the folder is
// refused); a level starts on the jigsaw page (Jigsaw_Page, then StartJigsaw with the resource's
// name), whose board reads the resource; a solved one is recorded once.
#include <string>
#include <string_view>

#include "modes/kit/ModeLevelList.h"

class JigsawLevelManager : public modes::ModeLevelList<std::string> {
public:
    static constexpr const char* FOLDER = "LevelData/Jigsaw/";

    JigsawLevelManager() : ModeLevelList(FOLDER, "Jigsaw") {}

protected:
    modes::LevelFile<std::string> ParseLevels(std::string_view text,
                                              const std::string& source) const override;
    void OpenLevel(const std::string& level) override;
};
