#pragma once
// The last level started in normal play, kept in the common data under "lastPlayInfo":
//   {"type":1,"levelStyle":3,"level":12}
// An empty text means no level was started yet. A level of -1 marks that the player solved the
// last level of a style that has a following one.
#include <cstdint>
#include <optional>
#include <string>

#include "levels/types/GameType.h"

struct LastPlayInfo {
    GameType type = GameType::None;
    LevelStyle levelStyle = LevelStyle::None;
    int32_t level = 0;

    std::string ToJson() const;
    // nullopt for an empty text; nullopt with the reason in `error` for a text that is not a record.
    static std::optional<LastPlayInfo> FromJson(const std::string& text, std::string& error);

    // The stored record, as every reader takes it: a text that is not a record is logged
    // (naming `reader`) and read as none.
    static std::optional<LastPlayInfo> Load(const std::string& reader);
    void Store() const;

    // The record after level `cur` of a style of `total` levels was solved in normal play: one
    // level further while the style has more, -1 after its last level when a style follows;
    // nullopt leaves the stored record as it is (the last level of the game type's last style).
    static std::optional<LastPlayInfo> AfterSolve(LastPlayInfo stored, int cur, int total, bool hasNextStyle);

    bool operator==(const LastPlayInfo&) const = default;
};
