/*
 * Reads "target N" lines into levels and keeps a count with the moves that made it. ParseTallyFile
 * runs ParseTallyLevel line by line until one is refused; Apply records a move so that Undo can
 * reverse it.
 */
#include "tests/modes/testmodes/tally/rules/TallyRules.h"

#include "modes/common/LevelText.h"

namespace testmodes::tally {

std::optional<TallyLevel> ParseTallyLevel(std::string_view text, std::string& error) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    constexpr std::string_view kVerb = "target ";
    // substr stops at the end of a short text, so an empty line just fails the comparison.
    if (text.substr(0, kVerb.size()) != kVerb) {
        error = "a level reads \"target N\"";
        return std::nullopt;
    }
    const std::string_view number = text.substr(kVerb.size());
    // A second blank after the verb's own space is refused here, before the number is read.
    const auto target =
        number.empty() || modes::text::IsBlank(number.front()) ? std::nullopt : modes::text::ToInt(number);
    if (!target || *target < 1 || *target > 99) {
        error = "the target is a whole number from 1 to 99";
        return std::nullopt;
    }
    return TallyLevel{*target};
}

modes::LevelFile<TallyLevel> ParseTallyFile(std::string_view text, std::string_view source) {
    modes::LevelFile<TallyLevel> file;
    for (std::string_view line : modes::text::SplitLines(text)) {
        std::string error;
        auto level = ParseTallyLevel(line, error);
        if (!level) {
            // The number counts levels, not lines: after two kept levels the message names level
            // 3.
            file.Stop(std::string(source) + ": level " + std::to_string(file.Count() + 1) + ": " + error);
            break;
        }
        file.Add(*level);
    }
    return file;
}

bool TallyBoard::Apply(TallyMove move) {
    // Only the lower bound is checked; a caller that must stop at the target asks Solved first.
    if ((move.step != 1 && move.step != -1) || m_count + move.step < 0) return false;
    m_count += move.step;
    m_done.push_back(move);
    return true;
}

bool TallyBoard::Undo() {
    if (m_done.empty()) return false;
    // Subtracting the signed step reverses both directions: taking back -1 adds 1.
    m_count -= m_done.back().step;
    m_done.pop_back();
    return true;
}

}  // namespace testmodes::tally
