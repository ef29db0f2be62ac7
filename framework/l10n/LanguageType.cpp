/*
 * Maps languages to their codes and stored names, and names back to languages, using rows built
 * from the header's list.
 */
#include "framework/l10n/LanguageType.h"

namespace {

struct LanguageRow {
    const char* code;
    const char* name;
};
// Indexed by the enum's number: 3 gives "ja" and "Japanese".
constexpr LanguageRow kLanguages[] = {
#define X(name, number, code) {code, #name},
    GAME_LANGUAGE_TYPES(X)
#undef X
};
static_assert(std::size(kLanguages) == std::size(kLanguageTypeTable));

// A number outside the list reads as English.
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
    // No member is called plain "Chinese", so the table lookup alone would find nothing for it.
    if (name == "Chinese") return LanguageType::ChineseSimplified;
    return engine::EnumFromName(kLanguageTypeTable, name);
}
