#pragma once
// The game's sounds, numbered as the sound table ("Json/AudioConfig") stores them.
// Spellings are kept as the table and its callers know them.
#include <optional>

enum class AudioType : int {
    Success = 1,
    FinishLine = 2,
    ClikcButton = 3,
    Tip = 4,
    LineTip = 5,
    Background = 6,
    Reward = 7,
    ClickRewardButton = 8,
    GetGold = 9,
    DiscspinningReward = 10,
    DiscspinningTurnning = 11,
    DiscspinningStopping = 12,
    CanelLine = 13,
    Line1 = 14,
    Line2 = 15,
    Line3 = 16,
    Line4 = 17,
    Line5 = 18,
    Line6 = 19,
    Line7 = 20,
    Line8 = 21,
    Fill = 22,
    CaidaiSuccess = 23,
    OpenBox = 24,
    RollBall = 25,
};

// The sound of a stored number; nothing for a number that names no sound.
inline std::optional<AudioType> AudioTypeFromInt(long long value) {
    if (value < static_cast<int>(AudioType::Success) || value > static_cast<int>(AudioType::RollBall))
        return std::nullopt;
    return static_cast<AudioType>(value);
}
