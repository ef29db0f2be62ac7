#include "framework/l10n/LanguageType.h"

namespace {
struct LanguageRow {
    LanguageType type;
    const char* code;
    const char* name;
};
constexpr LanguageRow kLanguages[kLanguageCount] = {
    {LanguageType::English, "en", "English"},
    {LanguageType::ChineseSimplified, "zh-CN", "ChineseSimplified"},
    {LanguageType::ChineseTraditional, "zh-TW", "ChineseTraditional"},
    {LanguageType::Japanese, "ja", "Japanese"},
    {LanguageType::Russian, "ru", "Russian"},
    {LanguageType::Korean, "ko", "Korean"},
};

const LanguageRow& Row(LanguageType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kLanguageCount ? kLanguages[i] : kLanguages[0];
}
}  // namespace

const char* LanguageCode(LanguageType type) {
    return Row(type).code;
}
const char* LanguageStoredName(LanguageType type) {
    return Row(type).name;
}

std::optional<LanguageType> LanguageFromName(std::string_view name) {
    if (name == "Chinese") return LanguageType::ChineseSimplified;
    for (const LanguageRow& row : kLanguages)
        if (name == row.name) return row.type;
    return std::nullopt;
}
