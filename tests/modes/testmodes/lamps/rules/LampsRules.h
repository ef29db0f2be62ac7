#pragma once
// A test mode's rules: a row of lamps, "0110" (1 to 16 lamps, each 0 or 1). Pressing a lamp
// switches it and its neighbours; the level is solved when every lamp is lit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testmodes::lamps {

struct LampsLevel {
    std::vector<bool> lit;
};

// The level of a text; nothing, with the reason in `error`, for anything else.
std::optional<LampsLevel> ParseLampsLevel(std::string_view text, std::string& error);

struct LampsMove {
    int lamp = 0;
};

class LampsRow {
public:
    explicit LampsRow(LampsLevel level) : m_lit(std::move(level.lit)) {}

    // A press outside the row is refused and changes nothing.
    bool Apply(LampsMove move);
    bool Solved() const;
    bool Lit(int lamp) const { return m_lit.at(static_cast<size_t>(lamp)); }
    int size() const { return static_cast<int>(m_lit.size()); }

private:
    std::vector<bool> m_lit;
};

}  // namespace testmodes::lamps
