#pragma once
// The game's languages. The order is also the order of the language window's rows.
#include <optional>
#include <string>
#include <string_view>

enum class LanguageType : int {
    English = 0,
    ChineseSimplified = 1,
    ChineseTraditional = 2,
    Japanese = 3,
    Russian = 4,
    Korean = 5,
};

inline constexpr int kLanguageCount = 6;

// The code the localisation service and the term table use ("zh-CN").
const char* LanguageCode(LanguageType type);
// The name the "Language" preference stores ("ChineseSimplified").
const char* LanguageStoredName(LanguageType type);
// The language of a name, exactly as spelled (case-sensitive); "Chinese" is simplified
// Chinese. Nothing for any other name.
std::optional<LanguageType> LanguageFromName(std::string_view name);
