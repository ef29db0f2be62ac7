#pragma once
// A test mode's rules, in the shape every mode's rules take: count up to a target. A level is one
// line, "target N" (1 to 99); a move adds or takes away one; the level is solved when the count
// meets the target.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/common/LevelFile.h"

namespace testmodes::tally {

struct TallyLevel {
    int target = 0;
};

// The level of a line; nothing, with the reason in `error`, for anything else.
std::optional<TallyLevel> ParseTallyLevel(std::string_view text, std::string& error);
// A level file: one level a non-empty line; a line that is no level ends the read there.
modes::LevelFile<TallyLevel> ParseTallyFile(std::string_view text, std::string_view source);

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
    bool CanUndo() const { return !m_done.empty(); }
    int count() const { return m_count; }
    int target() const { return m_level.target; }

private:
    TallyLevel m_level;
    int m_count = 0;
    std::vector<TallyMove> m_done;
};

}  // namespace testmodes::tally
