#pragma once
// The shared vocabulary of the level flow: puzzle modes, level packs, the road
// that started a level, level-button states and start-up popup events, and the
// per-mode names.
#include <cstdint>
#include <string>

enum class GameType : int32_t {
    None = 0,
    LineGame = 1,     // connecting same-coloured pairs on a square grid
    FillGame = 2,     // covering a grid with one path
    RollingGame = 3,  // painting cells by swiping a brush (hit-line)
    OneLineGame = 4,  // drawing a figure in one stroke
    FlodingGame = 5,  // folding colour groups onto grey cells
    SixFillGame = 6,  // placing pieces on a hexagon board
    Jigsaw = 7,       // assembling a jigsaw of polygons
    EscapeGame = 8,   // sliding blocks until a marked block leaves through a door
    RollBall = 9,     // sliding track tiles until a ball can roll from start to end
};

// The level packs. The hundreds are not the GameType number: the catalogue asset
// that lists a style decides its mode, and may list numbers without a member
// (there is none for 811 or 911, and the escape and roll-ball names skip 10).
enum class LevelStyle : int32_t {
    None = 0,
    Line_Style_1 = 1,
    Line_Style_2 = 2,
    Line_Style_3 = 3,
    Line_Style_4 = 4,
    Line_Style_5 = 5,
    Line_Style_6 = 6,
    Line_Style_7 = 7,
    Line_Style_8 = 8,
    Line_Style_9 = 9,
    Line_Style_10 = 10,
    Fill_Level_1 = 101,
    Fill_Level_2 = 102,
    Fill_Level_3 = 103,
    Fill_Level_4 = 104,
    Fill_Level_5 = 105,
    Fill_Level_6 = 106,
    Fill_Level_7 = 107,
    Fill_Level_8 = 108,
    Fill_Level_9 = 109,
    Fill_Level_10 = 110,
    Fill_Level_11 = 111,
    Fill_Level_12 = 112,
    Fill_Level_13 = 113,
    Fill_Level_14 = 114,
    Fill_Level_15 = 115,
    Fill_Level_16 = 116,
    Fill_Level_17 = 117,
    Fill_Level_18 = 118,
    Fill_Level_19 = 119,
    Fill_Level_20 = 120,
    Rolling_Level_1 = 201,
    Rolling_Level_2 = 202,
    Rolling_Level_3 = 203,
    Rolling_Level_4 = 204,
    Rolling_Level_5 = 205,
    Rolling_Level_6 = 206,
    Rolling_Level_7 = 207,
    Rolling_Level_8 = 208,
    Rolling_Level_9 = 209,
    Rolling_Level_10 = 210,
    Oneline_Level_1 = 301,
    Oneline_Level_2 = 302,
    Oneline_Level_3 = 303,
    Oneline_Level_4 = 304,
    Oneline_Level_5 = 305,
    Oneline_Level_6 = 306,
    Oneline_Level_7 = 307,
    Oneline_Level_8 = 308,
    Oneline_Level_9 = 309,
    Oneline_Level_10 = 310,
    Floding_Level_1 = 501,
    Floding_Level_2 = 502,
    Floding_Level_3 = 503,
    Floding_Level_4 = 504,
    Floding_Level_5 = 505,
    Floding_Level_6 = 506,
    Floding_Level_7 = 507,
    Floding_Level_8 = 508,
    SixFill_Level_1 = 601,
    SixFill_Level_2 = 602,
    SixFill_Level_3 = 603,
    SixFill_Level_4 = 604,
    SixFill_Level_5 = 605,
    SixFill_Level_6 = 606,
    SixFill_Level_7 = 607,
    SixFill_Level_8 = 608,
    SixFill_Level_9 = 609,
    SixFill_Level_10 = 610,
    SixFill_Level_11 = 611,
    SixFill_Level_12 = 612,
    SixFill_Level_13 = 613,
    SixFill_Level_14 = 614,
    SixFill_Level_15 = 615,
    SixFill_Level_16 = 616,
    SixFill_Level_17 = 617,
    SixFill_Level_18 = 618,
    SixFill_Level_19 = 619,
    SixFill_Level_20 = 620,
    SixFill_Level_21 = 621,
    SixFill_Level_22 = 622,
    SixFill_Level_23 = 623,
    SixFill_Level_24 = 624,
    SixFill_Level_25 = 625,
    Jigsaw_Level_1 = 701,
    Jigsaw_Level_2 = 702,
    Jigsaw_Level_3 = 703,
    Jigsaw_Level_4 = 704,
    Jigsaw_Level_5 = 705,
    Jigsaw_Level_6 = 706,
    Jigsaw_Level_7 = 707,
    Jigsaw_Level_8 = 708,
    Jigsaw_Level_9 = 709,
    Jigsaw_Level_10 = 710,
    Jigsaw_Level_11 = 711,
    Jigsaw_Level_12 = 712,
    Jigsaw_Level_13 = 713,
    Jigsaw_Level_14 = 714,
    Escape_Level_1 = 801,
    Escape_Level_2 = 802,
    Escape_Level_3 = 803,
    Escape_Level_4 = 804,
    Escape_Level_5 = 805,
    Escape_Level_6 = 806,
    Escape_Level_7 = 807,
    Escape_Level_8 = 808,
    Escape_Level_9 = 809,
    Escape_Level_11 = 810,
    Escape_Level_12 = 812,
    RollBall_Level_1 = 901,
    RollBall__Level_2 = 902,
    RollBall__Level_3 = 903,
    RollBall__Level_4 = 904,
    RollBall__Level_5 = 905,
    RollBall__Level_6 = 906,
    RollBall__Level_7 = 907,
    RollBall__Level_8 = 908,
    RollBall__Level_9 = 909,
    RollBall__Level_11 = 910,
    RollBall__Level_12 = 912,
    Line_Test_1 = 9901,
    Line_Test_2 = 9902,
};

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
