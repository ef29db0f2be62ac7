/*
 * Answers the per-mode name queries from one table expanded from GAME_GAME_TYPES, so a mode added
 * there needs no change here.
 */
#include "levels/types/GameType.h"

namespace {

struct Names {
    GameType type;
    const char* term;
    const char* logName;
    const char* firstSolve;
};

constexpr Names kNames[] = {
#define X(name, number, term, logName, firstSolve) {GameType::name, term, logName, firstSolve},
    GAME_GAME_TYPES(X)
#undef X
};

// Unknown values fall back to row 0, so None must stay first: 42 yields its empty strings.
Names NamesOf(GameType gameType) {
    for (const Names& n : kNames)
        if (n.type == gameType) return n;
    return kNames[0];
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
