#pragma once
// Each mode's pictures: its icon and the picture of its name, loaded as sprites by path.
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "levels/types/GameType.h"

struct GameTypeInfoModel {
    GameType gameType = GameType::None;
    engine::SpritePtr icon;  // null when the resource is missing
    engine::SpritePtr name;  // the picture of the mode's name; null when missing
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
