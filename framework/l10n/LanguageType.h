#pragma once
// The game's languages, from one list: member, number, the code the localisation service and
// the term table use. The order is also the order of the language window's rows, and the
// member name is what the "Language" preference stores.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"

// clang-format off
#define GAME_LANGUAGE_TYPES(X)          \
    X(English, 0, "en")                 \
    X(ChineseSimplified, 1, "zh-CN")    \
    X(ChineseTraditional, 2, "zh-TW")   \
    X(Japanese, 3, "ja")                \
    X(Russian, 4, "ru")                 \
    X(Korean, 5, "ko")
// clang-format on

enum class LanguageType : int { GAME_LANGUAGE_TYPES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(LanguageType, GAME_LANGUAGE_TYPES);

inline constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageTypeTable));

// Rows are looked up by number, so the numbers count up from 0 in list order.
static_assert([] {
    for (int i = 0; i < kLanguageCount; ++i)
        if (static_cast<int>(kLanguageTypeTable[i].value) != i) return false;
    return true;
}());
static_assert(static_cast<int>(LanguageType::Russian) == 4);

// The code the localisation service and the term table use ("zh-CN").
const char* LanguageCode(LanguageType type);
// The name the "Language" preference stores ("ChineseSimplified").
const char* LanguageStoredName(LanguageType type);
// The language of a name, exactly as spelled (case-sensitive); "Chinese" is simplified
// Chinese. Nothing for any other name.
std::optional<LanguageType> LanguageFromName(std::string_view name);
