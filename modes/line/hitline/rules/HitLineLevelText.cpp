#include "modes/line/hitline/rules/HitLineLevelText.h"

#include <cstdint>
#include <limits>

#include "modes/line/common/LevelLines.h"

namespace hitline {
namespace {

using linelevels::Trim;

std::string Quoted(std::string_view s) {
    constexpr size_t kShown = 40;
    std::string out = "\"" + std::string(s.substr(0, kShown));
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return linelevels::SplitLevelLines(text);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    return linelevels::Split(line, ',');
}

std::optional<int> ToInt(std::string_view text) {
    text = Trim(text);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - '0';
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::vector<int>> ReadRow(std::string_view line, int count, bool skipEmpty,
                                        std::string& error) {
    std::vector<int> values;
    values.reserve(count > 0 ? static_cast<size_t>(count) : 0u);
    // Field by field in place: rows are most of a level file.
    for (std::string_view rest = line; static_cast<int>(values.size()) < count;) {
        const size_t at = rest.find(',');
        const std::string_view field = rest.substr(0, at);
        if (!(skipEmpty && Trim(field).empty())) {
            auto value = ToInt(field);
            if (!value) {
                error = Quoted(field) + " is not a whole number";
                return std::nullopt;
            }
            values.push_back(*value);
        }
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    if (static_cast<int>(values.size()) < count) {
        error = "the row " + Quoted(line) + " holds " + std::to_string(values.size()) + " of its " +
                std::to_string(count) + " values";
        return std::nullopt;
    }
    return values;
}

namespace {

// Why a complete level cannot be played, or empty when it can.
std::string CheckLevel(const HitLineLevelModel& m) {
    const int cells = m.width * m.height;
    if (m.start < 0 || m.start >= cells)
        return "its start " + std::to_string(m.start) + " is not on the grid";
    if (m.blocks[static_cast<size_t>(m.start)] <= 0)
        return "its start " + std::to_string(m.start) + " is not a paintable cell";
    return {};
}

}  // namespace

LevelFile ParseLevelFile(std::string_view text, std::string_view source) {
    LevelFile file;
    const std::string where(source);
    auto stop = [&](const std::string& why) {
        file.errors.push_back(where + ": level " + std::to_string(file.headers) + ": " + why +
                              "; the file is read up to level " + std::to_string(file.headers - 1));
        file.complete = false;
    };
    std::optional<HitLineLevelModel> open;
    int rowsLeft = 0;
    for (std::string_view line : SplitLines(text)) {
        std::string error;
        if (!open) {
            ++file.headers;
            const auto fields = SplitFields(line);
            if (fields.size() < 3) {
                stop("the header " + Quoted(line) + " does not hold width, height and start");
                return file;
            }
            int numbers[3];
            for (int i = 0; i < 3; ++i) {
                auto n = ToInt(fields[static_cast<size_t>(i)]);
                if (!n) {
                    stop("the header field " + Quoted(fields[static_cast<size_t>(i)]) +
                         " is not a whole number");
                    return file;
                }
                numbers[i] = *n;
            }
            if (numbers[0] < 1 || numbers[1] < 1 || numbers[0] > kMaxSide || numbers[1] > kMaxSide) {
                // Without a sane size its rows cannot be told from the next level's header.
                stop("a grid of " + std::to_string(numbers[0]) + " x " + std::to_string(numbers[1]) +
                     " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")");
                return file;
            }
            open.emplace();
            open->level = file.headers;
            open->width = numbers[0];
            open->height = numbers[1];
            open->start = numbers[2];
            open->blocks.reserve(static_cast<size_t>(open->width * open->height));
            rowsLeft = open->height;
            continue;
        }
        auto row = ReadRow(line, open->width, false, error);
        if (!row) {
            stop(error);
            return file;
        }
        open->blocks.insert(open->blocks.end(), row->begin(), row->end());
        if (--rowsLeft > 0) continue;
        if (std::string why = CheckLevel(*open); !why.empty())
            file.errors.push_back(where + ": level " + std::to_string(open->level) + " is left out: " + why);
        else
            file.levels.emplace(open->level, std::move(*open));
        open.reset();
    }
    return file;
}

std::string FormatLevel(const HitLineLevelModel& m) {
    std::string out = std::to_string(m.width) + "," + std::to_string(m.height) + "," +
                      std::to_string(m.start) + "," + std::to_string(m.level) + "\n";
    for (int r = 0; r < m.height; ++r) {
        for (int c = 0; c < m.width; ++c) {
            if (c > 0) out += ',';
            out += std::to_string(m.blocks[static_cast<size_t>(r * m.width + c)]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace hitline
