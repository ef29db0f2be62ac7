#include "modes/line/fill/rules/FillLevelText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "modes/line/common/LevelLines.h"

namespace fill {
namespace {

using linelevels::IsBlank;
using linelevels::Split;
using linelevels::Trim;

// A decimal whole number, spaces around it allowed; nullopt for anything else or out of range.
std::optional<int> ToInt(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    const bool negative = i < n && text[i] == '-';
    if (negative) ++i;
    if (i == n || n - i > 10) return std::nullopt;
    int64_t value = 0;
    for (; i < n; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string Quoted(std::string_view s) {
    constexpr size_t kShown = 40;
    std::string out = "\"" + std::string(s.substr(0, kShown));
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

}  // namespace

std::vector<std::string_view> SplitLevelLines(std::string_view text) {
    return linelevels::SplitLevelLines(text);
}

std::optional<LevelLineRead> ReadLevelLine(std::string_view line, int level, bool readAnswer,
                                           std::string& error) {
    const auto fields = Split(line, ';');
    const auto size = Split(fields[0], ',');
    if (size.size() < 3) {
        error = "the first field " + Quoted(fields[0]) + " does not hold width, height and hole count";
        return std::nullopt;
    }
    if (fields.size() < 2) {
        error = "there is no start field";
        return std::nullopt;
    }
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        auto n = ToInt(size[i]);
        if (!n) {
            error = Quoted(size[i]) + " in the first field is not a whole number";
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
    if (m.width < 1 || m.height < 1 || m.width > kMaxSide || m.height > kMaxSide) {
        error = "a grid of " + std::to_string(m.width) + " x " + std::to_string(m.height) +
                " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")";
        return std::nullopt;
    }
    const int cells = m.width * m.height;
    if (holes < 0 || holes >= cells) {
        error = std::to_string(holes) + " holes on a grid of " + std::to_string(cells) + " cells";
        return std::nullopt;
    }
    auto start = ToInt(fields[1]);
    if (!start) {
        error = "the start " + Quoted(fields[1]) + " is not a whole number";
        return std::nullopt;
    }
    if (*start < 0 || *start >= cells) {
        error = "the start cell " + std::to_string(*start) + " is off the grid";
        return std::nullopt;
    }
    m.point = *start;

    if (holes > 0) {
        std::vector<bool> isHole(cells, false);
        m.blank.emplace();
        for (int j = 0; j < holes; ++j) {
            const size_t at = static_cast<size_t>(j) + 2;
            if (at >= fields.size()) {
                ++read.missingHoles;
                continue;
            }
            auto hole = ToInt(fields[at]);
            if (!hole) {
                error = "the hole " + Quoted(fields[at]) + " is not a whole number";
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

    const size_t answerAt = static_cast<size_t>(holes) + 2;
    if (readAnswer && answerAt < fields.size() && !Trim(fields[answerAt]).empty()) {
        std::string_view rest = fields[answerAt];
        std::vector<int> answer;
        answer.reserve(std::count(rest.begin(), rest.end(), ',') + 1);
        for (;;) {
            const size_t at = rest.find(',');
            const std::string_view part = rest.substr(0, at);
            auto cell = ToInt(part);
            if (!cell) {
                error = "the answer cell " + Quoted(part) + " is not a whole number";
                return std::nullopt;
            }
            answer.push_back(*cell);
            if (at == std::string_view::npos) break;
            rest.remove_prefix(at + 1);
        }
        m.answer = std::move(answer);
    }
    return read;
}

LevelFile ParseLevelFile(std::string_view text, std::string_view fileName) {
    LevelFile file;
    int level = 0;
    for (auto line : SplitLevelLines(text)) {
        ++level;
        std::string error;
        auto read = ReadLevelLine(line, level, true, error);
        if (!read) {
            file.errors.push_back(std::string(fileName) + ": level " + std::to_string(level) +
                                  " is not a fill level (" + error + "); the file is read up to level " +
                                  std::to_string(level - 1));
            file.complete = false;
            break;
        }
        for (int i = 0; i < read->missingHoles; ++i)
            file.errors.push_back(std::string(fileName) + "数据错误！第" + std::to_string(level) + "行");
        file.levels.push_back(std::move(read->model));
    }
    return file;
}

std::string FormatLevelLine(const FillLevelModel& m) {
    std::string line = std::to_string(m.width) + "," + std::to_string(m.height) + "," +
                       std::to_string(m.HoleCount()) + ";" + std::to_string(m.point);
    if (m.blank)
        for (int hole : *m.blank) line += ";" + std::to_string(hole);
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
