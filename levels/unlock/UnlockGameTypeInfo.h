#pragma once
// The stored unlock record, kept in the common data under "unlockGameTypeInfo":
//   {"unlockTypes":[8],"showUnlockTypes":[]}
#include <optional>
#include <string>
#include <vector>

#include "levels/types/GameType.h"

struct UnlockGameTypeInfo {
    std::vector<GameType> unlockTypes;      // bought with gold
    std::vector<GameType> showUnlockTypes;  // unlocked, their effect not yet played on the home window

    std::string ToJson() const;
    // An empty text is a record with two empty lists; nullopt (reason in `error`) for a text
    // that is not a record.
    static std::optional<UnlockGameTypeInfo> FromJson(const std::string& text, std::string& error);

    bool operator==(const UnlockGameTypeInfo&) const = default;
};
