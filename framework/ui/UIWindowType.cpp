/*
 * Converts window types and styles to and from text through the name tables generated from the
 * header's lists, so a new list member needs no change here.
 */
#include "framework/ui/UIWindowType.h"

namespace {

// The lookup gives an empty name for a number outside the table: 25 becomes "25", while 26 becomes
// "Achievement_Page".
template <class E, std::size_t N>
std::string NameOrNumber(const engine::EnumEntry<E> (&table)[N], E value) {
    std::string_view name = engine::EnumName(table, value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

std::string ToString(UIWindowType type) {
    return NameOrNumber(kUIWindowTypeTable, type);
}

std::string ToString(UIWindowStyle style) {
    return NameOrNumber(kUIWindowStyleTable, style);
}

std::optional<UIWindowType> ParseUIWindowType(std::string_view name) {
    return engine::EnumFromName(kUIWindowTypeTable, name);
}

std::optional<UIWindowStyle> ParseUIWindowStyle(std::string_view name) {
    return engine::EnumFromName(kUIWindowStyleTable, name);
}

// None has a table entry, so it is excluded by hand: 0 and 25 give false, 26 gives true.
bool IsKnownWindowType(int value) {
    return value != static_cast<int>(UIWindowType::None) && engine::EnumHasNumber(kUIWindowTypeTable, value);
}
