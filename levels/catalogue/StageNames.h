#pragma once
// The stage names: the title of a style by its 1-based place in its game type's list, one of 36
// localisation terms. The play window, the style list and the level grid show them.
#include <string>

#include "levels/types/GameType.h"

class StageNames {
public:
    // The term of the style at `position` of the game type's list; "" for None, for a type
    // without a list and for a position outside it.
    static std::string StageTerm(GameType gameType, int position);
    // The translated stage name of the style at `position` of the catalogue's current game type.
    static std::string GetStageTxt(int position);
};
