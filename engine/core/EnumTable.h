#pragma once
// Name tables made from the same list as their enumeration, so that a name can never drift
// from its member. The list is a macro of X(member, number, extra columns...) lines:
//
//   #define FRUITS(X) X(Apple, 1) X(Pear, 2)
//   enum class Fruit : int { FRUITS(GAME_ENUM_MEMBER) };
//   GAME_ENUM_TABLE(Fruit, FRUITS);   // kFruitTable, checked for repeated names and numbers
//
// The lookups work on such a table at compile time and at run time.
#include <cstddef>
#include <optional>
#include <string_view>

// One member of an enumeration from a list line; extra columns are ignored.
#define GAME_ENUM_MEMBER(name, number, ...) name = number,

// k<Enum>Table: an EnumEntry per line of the list, in list order.
#define GAME_ENUM_TABLE(Enum, LIST)                                               \
    namespace enum_tables::Enum##_ {                                              \
        using E = Enum;                                                           \
        inline constexpr engine::EnumEntry<E> table[] = {LIST(GAME_ENUM_ENTRY_)}; \
    }                                                                             \
    inline constexpr const auto& k##Enum##Table = enum_tables::Enum##_::table;    \
    static_assert(engine::EnumTableIsUnique(k##Enum##Table), #Enum " repeats a name or a number")
#define GAME_ENUM_ENTRY_(name, number, ...) {E::name, #name},

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// The member's name; "" when the value names no member.
template <class E, std::size_t N>
constexpr std::string_view EnumName(const EnumEntry<E> (&table)[N], E value) {
    for (const EnumEntry<E>& e : table)
        if (e.value == value) return e.name;
    return {};
}

// The member of a name, exactly as spelled.
template <class E, std::size_t N>
constexpr std::optional<E> EnumFromName(const EnumEntry<E> (&table)[N], std::string_view name) {
    for (const EnumEntry<E>& e : table)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The member of a stored number; nothing for a number that names no member.
template <class E, std::size_t N>
constexpr std::optional<E> EnumFromNumber(const EnumEntry<E> (&table)[N], long long number) {
    for (const EnumEntry<E>& e : table)
        if (static_cast<long long>(e.value) == number) return e.value;
    return std::nullopt;
}

template <class E, std::size_t N>
constexpr bool EnumHasNumber(const EnumEntry<E> (&table)[N], long long number) {
    return EnumFromNumber(table, number).has_value();
}

// No two entries share a name or a number, and no name is empty.
template <class E, std::size_t N>
constexpr bool EnumTableIsUnique(const EnumEntry<E> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name.empty()) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].value == table[j].value || table[i].name == table[j].name) return false;
    }
    return true;
}

}  // namespace engine
