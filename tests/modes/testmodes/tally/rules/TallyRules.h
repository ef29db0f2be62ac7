#pragma once
// A test mode's rules: count up to a target. A level is one line, "target N" (1 to 99); a move
// adds or takes away one; the level is solved when the count meets the target.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testmodes::tally {

struct TallyLevel {
    int target = 0;
};

// The level of a text; nothing, with the reason in `error`, for anything else.
std::optional<TallyLevel> ParseTallyLevel(std::string_view text, std::string& error);

struct TallyMove {
    int step = 1;  // +1 or -1
};

class TallyBoard {
public:
    explicit TallyBoard(TallyLevel level) : m_level(level) {}

    // A move that would go below 0 or is not +1 or -1 is refused and changes nothing.
    bool Apply(TallyMove move);
    // Takes back the last applied move; false when there is none.
    bool Undo();
    bool Solved() const { return m_count == m_level.target; }
    int count() const { return m_count; }
    int target() const { return m_level.target; }

private:
    TallyLevel m_level;
    int m_count = 0;
    std::vector<TallyMove> m_done;
};

}  // namespace testmodes::tally
