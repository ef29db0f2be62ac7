#include "tests/modes/testmodes/tally/rules/TallyRules.h"

#include <charconv>

namespace testmodes::tally {

std::optional<TallyLevel> ParseTallyLevel(std::string_view text, std::string& error) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    constexpr std::string_view kVerb = "target ";
    if (text.substr(0, kVerb.size()) != kVerb) {
        error = "a level reads \"target N\"";
        return std::nullopt;
    }
    std::string_view number = text.substr(kVerb.size());
    int target = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), target);
    if (ec != std::errc() || end != number.data() + number.size() || target < 1 || target > 99) {
        error = "the target is a whole number from 1 to 99";
        return std::nullopt;
    }
    return TallyLevel{target};
}

bool TallyBoard::Apply(TallyMove move) {
    if ((move.step != 1 && move.step != -1) || m_count + move.step < 0) return false;
    m_count += move.step;
    m_done.push_back(move);
    return true;
}

bool TallyBoard::Undo() {
    if (m_done.empty()) return false;
    m_count -= m_done.back().step;
    m_done.pop_back();
    return true;
}

}  // namespace testmodes::tally
