#pragma once
// The shared vocabulary of the level flow: puzzle modes, level packs, the road
// that started a level, level-button states and start-up popup events, and the
// per-mode names. Modes and packs come from one list each, with their name tables.
#include <cstdint>
#include <string>

#include "engine/core/EnumTable.h"

// The modes: member, number (stored and sent), the localisation term of the mode's name, the
// value of the "start_game", "unlock_gametype" and "cash_challenge" events, and the event
// written when a level of the mode is solved for the first time in normal play. In order:
// connecting same-coloured pairs on a square grid; covering a grid with one path; painting
// cells by swiping a brush (hit-line); drawing a figure in one stroke; folding colour groups
// onto grey cells; placing pieces on a hexagon board; assembling a jigsaw of polygons; sliding
// blocks until a marked block leaves through a door; sliding track tiles until a ball can roll
// from start to end.
// clang-format off
#define GAME_GAME_TYPES(X)                                                      \
    X(None,        0, "",               "",              "")                    \
    X(LineGame,    1, "Draw_Line",      "connect_line",  "level_connectline")   \
    X(FillGame,    2, "Fill_Play",      "one_line",      "level_oneline")       \
    X(RollingGame, 3, "Rolling_Paint",  "rolling_paint", "level_rollingpaint")  \
    X(OneLineGame, 4, "OneLine",        "oneline_paint", "level_onelinepaint")  \
    X(FlodingGame, 5, "FlodingBlock",   "flodingblock",  "level_flodingblock")  \
    X(SixFillGame, 6, "Hexagon Jigsaw", "sixblock",      "level_sixblock")      \
    X(Jigsaw,      7, "Tangram",        "jigsaw",        "level_jigsaw")        \
    X(EscapeGame,  8, "Escape",         "escapeblock",   "level_escapeblock")   \
    X(RollBall,    9, "Rollball",       "rollball",      "level_rollball")
// clang-format on

enum class GameType : int32_t { GAME_GAME_TYPES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(GameType, GAME_GAME_TYPES);

// Stored in saves and sent to the server: None is 0 and the nine modes are 1 to 9.
static_assert([] {
    for (int n = 0; n <= 9; ++n)
        if (!engine::EnumHasNumber(kGameTypeTable, n)) return false;
    for (const auto& e : kGameTypeTable)
        if (static_cast<int>(e.value) < 0 || static_cast<int>(e.value) > 9) return false;
    return true;
}());

// The level packs. The hundreds are not the GameType number: the catalogue asset
// that lists a style decides its mode, and may list numbers without a member
// (there is none for 811 or 911, and the escape and roll-ball names skip 10).
// clang-format off
#define GAME_LEVEL_STYLES(X) \
    X(None, 0)                 \
    X(Line_Style_1, 1)         \
    X(Line_Style_2, 2)         \
    X(Line_Style_3, 3)         \
    X(Line_Style_4, 4)         \
    X(Line_Style_5, 5)         \
    X(Line_Style_6, 6)         \
    X(Line_Style_7, 7)         \
    X(Line_Style_8, 8)         \
    X(Line_Style_9, 9)         \
    X(Line_Style_10, 10)       \
    X(Fill_Level_1, 101)       \
    X(Fill_Level_2, 102)       \
    X(Fill_Level_3, 103)       \
    X(Fill_Level_4, 104)       \
    X(Fill_Level_5, 105)       \
    X(Fill_Level_6, 106)       \
    X(Fill_Level_7, 107)       \
    X(Fill_Level_8, 108)       \
    X(Fill_Level_9, 109)       \
    X(Fill_Level_10, 110)      \
    X(Fill_Level_11, 111)      \
    X(Fill_Level_12, 112)      \
    X(Fill_Level_13, 113)      \
    X(Fill_Level_14, 114)      \
    X(Fill_Level_15, 115)      \
    X(Fill_Level_16, 116)      \
    X(Fill_Level_17, 117)      \
    X(Fill_Level_18, 118)      \
    X(Fill_Level_19, 119)      \
    X(Fill_Level_20, 120)      \
    X(Rolling_Level_1, 201)    \
    X(Rolling_Level_2, 202)    \
    X(Rolling_Level_3, 203)    \
    X(Rolling_Level_4, 204)    \
    X(Rolling_Level_5, 205)    \
    X(Rolling_Level_6, 206)    \
    X(Rolling_Level_7, 207)    \
    X(Rolling_Level_8, 208)    \
    X(Rolling_Level_9, 209)    \
    X(Rolling_Level_10, 210)   \
    X(Oneline_Level_1, 301)    \
    X(Oneline_Level_2, 302)    \
    X(Oneline_Level_3, 303)    \
    X(Oneline_Level_4, 304)    \
    X(Oneline_Level_5, 305)    \
    X(Oneline_Level_6, 306)    \
    X(Oneline_Level_7, 307)    \
    X(Oneline_Level_8, 308)    \
    X(Oneline_Level_9, 309)    \
    X(Oneline_Level_10, 310)   \
    X(Floding_Level_1, 501)    \
    X(Floding_Level_2, 502)    \
    X(Floding_Level_3, 503)    \
    X(Floding_Level_4, 504)    \
    X(Floding_Level_5, 505)    \
    X(Floding_Level_6, 506)    \
    X(Floding_Level_7, 507)    \
    X(Floding_Level_8, 508)    \
    X(SixFill_Level_1, 601)    \
    X(SixFill_Level_2, 602)    \
    X(SixFill_Level_3, 603)    \
    X(SixFill_Level_4, 604)    \
    X(SixFill_Level_5, 605)    \
    X(SixFill_Level_6, 606)    \
    X(SixFill_Level_7, 607)    \
    X(SixFill_Level_8, 608)    \
    X(SixFill_Level_9, 609)    \
    X(SixFill_Level_10, 610)   \
    X(SixFill_Level_11, 611)   \
    X(SixFill_Level_12, 612)   \
    X(SixFill_Level_13, 613)   \
    X(SixFill_Level_14, 614)   \
    X(SixFill_Level_15, 615)   \
    X(SixFill_Level_16, 616)   \
    X(SixFill_Level_17, 617)   \
    X(SixFill_Level_18, 618)   \
    X(SixFill_Level_19, 619)   \
    X(SixFill_Level_20, 620)   \
    X(SixFill_Level_21, 621)   \
    X(SixFill_Level_22, 622)   \
    X(SixFill_Level_23, 623)   \
    X(SixFill_Level_24, 624)   \
    X(SixFill_Level_25, 625)   \
    X(Jigsaw_Level_1, 701)     \
    X(Jigsaw_Level_2, 702)     \
    X(Jigsaw_Level_3, 703)     \
    X(Jigsaw_Level_4, 704)     \
    X(Jigsaw_Level_5, 705)     \
    X(Jigsaw_Level_6, 706)     \
    X(Jigsaw_Level_7, 707)     \
    X(Jigsaw_Level_8, 708)     \
    X(Jigsaw_Level_9, 709)     \
    X(Jigsaw_Level_10, 710)    \
    X(Jigsaw_Level_11, 711)    \
    X(Jigsaw_Level_12, 712)    \
    X(Jigsaw_Level_13, 713)    \
    X(Jigsaw_Level_14, 714)    \
    X(Escape_Level_1, 801)     \
    X(Escape_Level_2, 802)     \
    X(Escape_Level_3, 803)     \
    X(Escape_Level_4, 804)     \
    X(Escape_Level_5, 805)     \
    X(Escape_Level_6, 806)     \
    X(Escape_Level_7, 807)     \
    X(Escape_Level_8, 808)     \
    X(Escape_Level_9, 809)     \
    X(Escape_Level_11, 810)    \
    X(Escape_Level_12, 812)    \
    X(RollBall_Level_1, 901)   \
    X(RollBall__Level_2, 902)  \
    X(RollBall__Level_3, 903)  \
    X(RollBall__Level_4, 904)  \
    X(RollBall__Level_5, 905)  \
    X(RollBall__Level_6, 906)  \
    X(RollBall__Level_7, 907)  \
    X(RollBall__Level_8, 908)  \
    X(RollBall__Level_9, 909)  \
    X(RollBall__Level_11, 910) \
    X(RollBall__Level_12, 912) \
    X(Line_Test_1, 9901)       \
    X(Line_Test_2, 9902)
// clang-format on

enum class LevelStyle : int32_t { GAME_LEVEL_STYLES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(LevelStyle, GAME_LEVEL_STYLES);

// Stored numbers where the names do not say them.
static_assert(static_cast<int>(LevelStyle::Escape_Level_11) == 810 &&
              static_cast<int>(LevelStyle::Escape_Level_12) == 812);
static_assert(static_cast<int>(LevelStyle::RollBall__Level_11) == 910 &&
              static_cast<int>(LevelStyle::RollBall__Level_12) == 912);
static_assert(!engine::EnumHasNumber(kLevelStyleTable, 811) && !engine::EnumHasNumber(kLevelStyleTable, 911));

// Which road started the current level.
enum class PlayType : int32_t { None = 0, Normal = 1, Activity = 2, Challenge = 3, Task = 4 };

// The state of a level button.
enum class LeveIndexState : int32_t { ToFinished = 0, Finished = 1, Locked = 2, Award = 3, LastLevel = 4 };

// Events of the start-up popup queue.
enum class BeginEvent : int32_t { SignIn = 3, LastPlay = 4 };

// Per-mode names; "" for None and any value outside 1 to 9.
// The localisation term of the mode's name ("Draw_Line").
std::string GameTypeNameTerm(GameType gameType);
// The value of the "start_game", "unlock_gametype" and "cash_challenge" events ("connect_line").
std::string GameTypeLogName(GameType gameType);
// The event written when a level of the mode is solved for the first time in normal play;
// "" means none is written.
std::string GameTypeFirstSolveEvent(GameType gameType);
