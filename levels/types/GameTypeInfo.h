#pragma once
// Each mode's pictures: its icon and the picture of its name, by resource path.
#include <map>
#include <string>
#include <vector>

#include "levels/types/GameType.h"

struct GameTypeInfoModel {
    GameType gameType = GameType::None;
    std::string icon;  // sprite resource path; empty when the resource is missing
    std::string name;  // sprite resource path of the mode's name; empty when missing
};

class GameTypeInfo {
public:
    // Fills the table once per run, in the order the home and the cash challenge show the
    // modes; a second call starts it anew.
    static void Init();
    // Null for a type without an entry (None, or before Init).
    static const GameTypeInfoModel* GetInfo(GameType gameType);
    // The whole table in its order.
    static const std::vector<GameTypeInfoModel>& GetAllInfoDict();
};
