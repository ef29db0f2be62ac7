#pragma once
// The features that unlock when the settled-level count reaches a threshold. The game
// controller decides; the windows of the level flow ask it through FunctionGates.
#include <cstdint>

enum class ENUM_FUNCTION_UNLOCK : int32_t {
    EM_SIGN = 0,             // seven-day sign-in
    EM_ACHIEVEMENT = 1,      // daily tasks
    EM_RANK = 2,             // leaderboard
    EM_RANDOM_ACTIVITY = 3,  // random-level contest
    EM_SUPER_PAINTER = 4,    // painter contest
    CASH_CHALLENGE = 5,
};
