#include "levels/types/GameType.h"

namespace {

struct Names {
    const char* term;
    const char* logName;
    const char* firstSolve;
};

Names NamesOf(GameType gameType) {
    switch (gameType) {
        case GameType::LineGame:
            return {"Draw_Line", "connect_line", "level_connectline"};
        case GameType::FillGame:
            return {"Fill_Play", "one_line", "level_oneline"};
        case GameType::RollingGame:
            return {"Rolling_Paint", "rolling_paint", "level_rollingpaint"};
        case GameType::OneLineGame:
            return {"OneLine", "oneline_paint", "level_onelinepaint"};
        case GameType::FlodingGame:
            return {"FlodingBlock", "flodingblock", "level_flodingblock"};
        case GameType::SixFillGame:
            return {"Hexagon Jigsaw", "sixblock", "level_sixblock"};
        case GameType::Jigsaw:
            return {"Tangram", "jigsaw", "level_jigsaw"};
        case GameType::EscapeGame:
            return {"Escape", "escapeblock", "level_escapeblock"};
        case GameType::RollBall:
            return {"Rollball", "rollball", "level_rollball"};
        default:
            return {"", "", ""};
    }
}

}  // namespace

std::string GameTypeNameTerm(GameType gameType) {
    return NamesOf(gameType).term;
}
std::string GameTypeLogName(GameType gameType) {
    return NamesOf(gameType).logName;
}
std::string GameTypeFirstSolveEvent(GameType gameType) {
    return NamesOf(gameType).firstSolve;
}
