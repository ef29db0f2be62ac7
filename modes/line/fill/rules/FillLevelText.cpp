/*
 * Turns level text into FillLevelModel records and back. ParseLevelFile hands each line to
 * ReadLevelLine, which takes the fields strictly from left to right and returns either a checked
 * record or a reason for refusing the line. A refused line ends the file there, while missing hole
 * fields only add errors. FormatLevelLine writes the same field order, so its output can be read
 * again.
 */
#include "modes/line/fill/rules/FillLevelText.h"

#include "modes/common/LevelText.h"

namespace fill {

using modes::text::Quote;
using modes::text::Split;
using modes::text::ToInt;
using modes::text::Trim;

std::optional<LevelLineRead> ReadLevelLine(std::string_view line, int level, bool readAnswer,
                                           std::string& error) {
    // The fields are taken in order as they come; none of them is kept as a copy.
    modes::text::Splitter fields(line, ';');
    const std::string_view head = *fields.Next();
    std::string_view size[3];
    if (modes::text::SplitFew(head, ',', size, 3) < 3) {
        error = "the first field " + Quote(head) + " does not hold width, height and hole count";
        return std::nullopt;
    }
    // Fetched before the numbers are converted, so a line without a start is reported as such even
    // when its first field is bad too.
    const auto startField = fields.Next();
    if (!startField) {
        error = "there is no start field";
        return std::nullopt;
    }
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        auto n = ToInt(size[i]);
        if (!n) {
            error = Quote(size[i]) + " in the first field is not a whole number";
            return std::nullopt;
        }
        numbers[i] = *n;
    }
    LevelLineRead read;
    FillLevelModel& m = read.model;
    m.level = level;
    m.width = numbers[0];
    m.height = numbers[1];
    const int holes = numbers[2];
    // Both sides are limited before they are multiplied, which keeps cells small enough for the
    // tables sized by it.
    if (m.width < 1 || m.height < 1 || m.width > kMaxSide || m.height > kMaxSide) {
        error = "a grid of " + std::to_string(m.width) + " x " + std::to_string(m.height) +
                " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")";
        return std::nullopt;
    }
    const int cells = m.width * m.height;
    // At least one cell has to stay free for the start, so a 3 x 3 grid takes at most 8 holes.
    if (holes < 0 || holes >= cells) {
        error = std::to_string(holes) + " holes on a grid of " + std::to_string(cells) + " cells";
        return std::nullopt;
    }
    auto start = ToInt(*startField);
    if (!start) {
        error = "the start " + Quote(*startField) + " is not a whole number";
        return std::nullopt;
    }
    if (*start < 0 || *start >= cells) {
        error = "the start cell " + std::to_string(*start) + " is off the grid";
        return std::nullopt;
    }
    m.point = *start;

    // Without holes blank stays absent rather than becoming an empty list; the two compare as
    // different models.
    if (holes > 0) {
        // One flag per cell finds a repeat without searching the list, and blank keeps the order
        // of the line.
        std::vector<bool> isHole(cells, false);
        m.blank.emplace();
        for (int j = 0; j < holes; ++j) {
            const auto field = fields.Next();
            if (!field) {
                // The rest are missing too.
                read.missingHoles = holes - j;
                break;
            }
            auto hole = ToInt(*field);
            if (!hole) {
                error = "the hole " + Quote(*field) + " is not a whole number";
                return std::nullopt;
            }
            if (*hole < 0 || *hole >= cells) {
                error = "the hole " + std::to_string(*hole) + " is off the grid";
                return std::nullopt;
            }
            if (*hole == m.point) {
                error = "the start cell " + std::to_string(*hole) + " is also a hole";
                return std::nullopt;
            }
            if (isHole[*hole]) {
                error = "the hole " + std::to_string(*hole) + " is given twice";
                return std::nullopt;
            }
            isHole[*hole] = true;
            m.blank->push_back(*hole);
        }
    }

    // Only its position marks the answer: it is the field after the announced number of holes, so
    // this has to run after the hole loop.
    const auto answerField = readAnswer ? fields.Next() : std::nullopt;
    if (answerField && !Trim(*answerField).empty()) {
        std::vector<int> answer;
        answer.reserve(static_cast<size_t>(cells));
        // The bulk read does not tell which part failed, so the field is split again, on failure
        // only, to name the first bad part.
        if (!modes::text::ReadInts(*answerField, ',', answer)) {
            for (std::string_view part : Split(*answerField, ','))
                if (!ToInt(part)) {
                    error = "the answer cell " + Quote(part) + " is not a whole number";
                    break;
                }
            return std::nullopt;
        }
        m.answer = std::move(answer);
    }
    return read;
}

modes::LevelFile<FillLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName) {
    modes::LevelFile<FillLevelModel> file;
    for (auto line : modes::text::SplitLines(text)) {
        // Taken from the levels already added, so numbering stays without gaps.
        const int level = file.Count() + 1;
        std::string error;
        auto read = ReadLevelLine(line, level, true, error);
        if (!read) {
            // If the third level is refused, levels 1 and 2 stay in the file and the message says
            // it is read up to level 2.
            file.Stop(std::string(fileName) + ": level " + std::to_string(level) + " is not a fill level (" +
                      error + "); the file is read up to level " + std::to_string(level - 1));
            break;
        }
        // One error per missing hole: two missing fields give the same message twice.
        for (int i = 0; i < read->missingHoles; ++i)
            file.errors.push_back(std::string(fileName) + "数据错误！第" + std::to_string(level) + "行");
        file.Add(std::move(read->model));
    }
    return file;
}

// The count written is that of the holes held, not the one once announced: a record read from
// "3,3,3;4;8" is written as "3,3,1;4;8".
std::string FormatLevelLine(const FillLevelModel& m) {
    std::string line = std::to_string(m.width) + "," + std::to_string(m.height) + "," +
                       std::to_string(m.HoleCount()) + ";" + std::to_string(m.point);
    if (m.blank)
        for (int hole : *m.blank) line += ";" + std::to_string(hole);
    // An empty answer is left out like an absent one, so reading the line back gives no answer in
    // both cases.
    if (m.answer && !m.answer->empty()) {
        line += ";";
        for (size_t i = 0; i < m.answer->size(); ++i) {
            if (i) line += ",";
            line += std::to_string((*m.answer)[i]);
        }
    }
    return line;
}

}  // namespace fill
