#pragma once
// The level list of one roll-ball style, on the kit's level-list base: the style's package in
// "LevelData/RollBall/" is a list of level names, read on the catalogue's worker; a level's own
// record is read when it starts, so the board always gets a fresh one. A name whose record is
// missing or is no level is logged and starts nothing. A level is stored once, on its first solve,
// with 0.
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/rollball/rules/RollBallLevelModel.h"
#include "modes/kit/ModeLevelList.h"

class RollBallLevelManager : public modes::ModeLevelList<std::string> {
public:
    static constexpr const char* FOLDER = "LevelData/RollBall/";

    RollBallLevelManager() : ModeLevelList(FOLDER, "Roll-ball") {}

    // The record of the level with this name, or nullopt (logged) when there is none.
    static std::optional<rollball::RollBallLevelModel> LoadLevel(const std::string& name);

protected:
    modes::LevelFile<std::string> ParseLevels(std::string_view text,
                                              const std::string& source) const override;
    void OpenLevel(const std::string& name) override;
};
