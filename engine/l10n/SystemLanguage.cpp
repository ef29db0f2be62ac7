/*
 * Turns the environment's locale setting into a language code and then into a language name.
 * SystemLanguageName takes the code from SystemLanguageCode, which reads the variables through Env
 * and hands the first value found to LanguageCodeFromLocale. No state is kept, so each call reads
 * the environment again. With LANG as "pt_BR.UTF-8" and the other two unset, the code is "pt" and
 * the name "Portuguese".
 */
#include "engine/l10n/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for most negative
    // values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Alpha(std::string_view s) {
    // Without this the loop would accept an empty string as all letters.
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// The platform's language list, by ISO 639 code.
constexpr std::pair<const char*, const char*> kNames[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// An empty `env` means the process environment. A variable set to an empty string counts as unset,
// so the search goes on to the next.
const char* Env(const EnvLookup& env, const char* name) {
    const char* v = env ? env(name) : std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

std::string LanguageCodeFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view s = locale.substr(0, locale.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return {};
    size_t sep = s.find_first_of("_-");
    std::string lang = Lower(s.substr(0, sep));
    // Everything after the first separator: "zh_Hant_HK" gives "HANT_HK", hence the prefix test
    // below, while a bare "zh" has no region and becomes "zh-CN".
    std::string region = sep == std::string_view::npos ? std::string() : Upper(s.substr(sep + 1));
    if (!Alpha(lang) || lang.size() < 2 || lang.size() > 3) return {};
    if (lang == "zh") {
        bool traditional = region == "TW" || region == "HK" || region == "MO" || region.starts_with("HANT");
        return traditional ? "zh-TW" : "zh-CN";
    }
    return lang;  // the game's tables are by language; only Chinese splits by script
}

std::string LanguageNameFromCode(std::string_view code) {
    std::string c = Lower(code);
    // Chinese is matched by its whole code before the region is cut off, as kNames has no entry
    // for it.
    if (c == "zh-cn" || c == "zh" || c == "zh-sg") return "ChineseSimplified";
    if (c == "zh-tw" || c == "zh-hk" || c == "zh-mo") return "ChineseTraditional";
    std::string lang = c.substr(0, c.find_first_of("-_"));
    for (const auto& [iso, name] : kNames)
        if (lang == iso) return name;
    return "Unknown";
}

std::string SystemLanguageCode(const EnvLookup& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = Env(env, name);
        if (!v) continue;
        // The first variable that is set decides, as for the C library.
        std::string code = LanguageCodeFromLocale(v);
        // With LC_ALL "C" and LANG "ja_JP" this returns "en" without looking at LANG.
        return code.empty() ? "en" : code;
    }
    return "en";
}

std::string SystemLanguageName(const EnvLookup& env) {
    return LanguageNameFromCode(SystemLanguageCode(env));
}

}  // namespace engine
