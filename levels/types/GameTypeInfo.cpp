/*
 * Keeps one table of mode pictures for the whole program. Init fills it, and the two getters hand
 * out pointers and references into it without copying.
 */
#include "levels/types/GameTypeInfo.h"

#include "engine/core/Log.h"

namespace {

// A function-local static is built on first use, so a lookup before Init finds an empty table.
std::vector<GameTypeInfoModel>& Models() {
    static std::vector<GameTypeInfoModel> models;
    return models;
}

// A missing picture is only logged and its null returned, so the mode still gets its entry and
// users must check the sprite.
engine::SpritePtr LoadSprite(const std::string& path) {
    engine::SpritePtr sprite = engine::Sprites::Load(path);
    if (!sprite) engine::Log::Warning("GameTypeInfo: missing sprite " + path);
    return sprite;
}

}  // namespace

void GameTypeInfo::Init() {
    struct Entry {
        GameType type;
        const char* icon;
        const char* name;
    };
    static const Entry entries[] = {
        {GameType::RollingGame, "Sprites/achieve_page/rolling_paint",
         "Sprites/cash_challenge/name_RollingPaint"},
        {GameType::LineGame, "Sprites/achieve_page/LineGame", "Sprites/cash_challenge/name_DrawLine"},
        {GameType::FillGame, "Sprites/achieve_page/FillGame", "Sprites/cash_challenge/name_FillPlay"},
        {GameType::OneLineGame, "Sprites/achieve_page/oneline", "Sprites/cash_challenge/name_OneTouch"},
        {GameType::FlodingGame, "Sprites/achieve_page/floding", "Sprites/cash_challenge/name_FoldingPuzzle"},
        {GameType::EscapeGame, "Sprites/achieve_page/Escape", "Sprites/cash_challenge/name_Escape"},
        {GameType::Jigsaw, "Sprites/achieve_page/Jigsaw", "Sprites/cash_challenge/name_Tangram"},
        {GameType::SixFillGame, "Sprites/achieve_page/six_fill", "Sprites/cash_challenge/name_HexagonJigsaw"},
        {GameType::RollBall, "Sprites/achieve_page/roll_ball", "Sprites/cash_challenge/name_RollBall"},
    };
    auto& models = Models();
    // Clearing first prevents duplicate modes on a second call, but it invalidates pointers
    // obtained earlier from GetInfo.
    models.clear();
    for (const auto& e : entries) models.push_back({e.type, LoadSprite(e.icon), LoadSprite(e.name)});
}

// A linear search is enough for nine entries. Do not keep the result across another Init.
const GameTypeInfoModel* GameTypeInfo::GetInfo(GameType gameType) {
    for (const auto& m : Models())
        if (m.gameType == gameType) return &m;
    return nullptr;
}

const std::vector<GameTypeInfoModel>& GameTypeInfo::GetAllInfoDict() {
    return Models();
}
