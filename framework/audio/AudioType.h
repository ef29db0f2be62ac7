#pragma once
// The game's sounds, numbered as the sound table ("Json/AudioConfig") stores them, from one
// list with their names. Spellings are kept as the table and its callers know them.
#include <optional>

#include "engine/core/EnumTable.h"

// clang-format off
#define GAME_AUDIO_TYPES(X) \
    X(Success, 1)               \
    X(FinishLine, 2)            \
    X(ClikcButton, 3)           \
    X(Tip, 4)                   \
    X(LineTip, 5)               \
    X(Background, 6)            \
    X(Reward, 7)                \
    X(ClickRewardButton, 8)     \
    X(GetGold, 9)               \
    X(DiscspinningReward, 10)   \
    X(DiscspinningTurnning, 11) \
    X(DiscspinningStopping, 12) \
    X(CanelLine, 13)            \
    X(Line1, 14)                \
    X(Line2, 15)                \
    X(Line3, 16)                \
    X(Line4, 17)                \
    X(Line5, 18)                \
    X(Line6, 19)                \
    X(Line7, 20)                \
    X(Line8, 21)                \
    X(Fill, 22)                 \
    X(CaidaiSuccess, 23)        \
    X(OpenBox, 24)              \
    X(RollBall, 25)
// clang-format on

enum class AudioType : int { GAME_AUDIO_TYPES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(AudioType, GAME_AUDIO_TYPES);

// Stored in the sound table: no sound is 0, and the numbers run from 1 without a gap.
static_assert([] {
    int expected = 1;
    for (const auto& e : kAudioTypeTable)
        if (static_cast<int>(e.value) != expected++) return false;
    return true;
}());

// The sound of a stored number; nothing for a number that names no sound.
constexpr std::optional<AudioType> AudioTypeFromInt(long long value) {
    return engine::EnumFromNumber(kAudioTypeTable, value);
}
