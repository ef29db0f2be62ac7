#pragma once
// The device's language, read from the environment as POSIX ranks it:
// LC_ALL, then LC_MESSAGES, then LANG. The code is the language alone
// ("ja_JP.UTF-8" gives "ja"), except Chinese, which the game splits by script:
// "zh-TW" for Taiwan, Hong Kong, Macao and traditional script, else "zh-CN".
// Unset, "C" and "POSIX" mean English.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Looks up an environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

// "en" when the environment names no language.
std::string SystemLanguageCode(const EnvLookup& env = nullptr);
// The language name as the platform's language list spells it ("English",
// "ChineseSimplified", "ChineseTraditional", "Japanese", "French", ...);
// "Unknown" for a language the list does not have.
std::string SystemLanguageName(const EnvLookup& env = nullptr);

// "ja_JP.UTF-8" -> "ja", "zh_HK" -> "zh-TW"; empty for "C", "POSIX" or no language.
std::string LanguageCodeFromLocale(std::string_view locale);
// "zh-CN" -> "ChineseSimplified", "fr-CA" -> "French"; "Unknown" when not listed.
std::string LanguageNameFromCode(std::string_view code);

}  // namespace engine
