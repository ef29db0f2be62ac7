/*
 * Turns level files into models and one model back into text. ParseLevelFile goes line by line:
 * with no level open a line is a header, otherwise it is a row that AppendRow adds to the open
 * level, until `height` rows are in. A fault in the text ends the read, because the lines after it
 * can no longer be matched to levels. A complete level that fails CheckLevel is only refused, and
 * the next header is read as usual.
 */
#include "modes/line/hitline/rules/HitLineLevelText.h"

#include <cstdint>
#include <limits>

#include "modes/common/LevelText.h"

namespace hitline {
namespace {

using modes::text::Quote;
using modes::text::Trim;

// A whole number as the level files write it: the common rule, and a leading '+' too.
std::optional<int> ReadInt(std::string_view field) {
    field = Trim(field);
    if (field.starts_with('+')) {
        field.remove_prefix(1);
        // A digit must follow the plus sign, so "+7" is 7 while "+-5" is refused instead of being
        // passed on as "-5".
        if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
    }
    return modes::text::ToInt(field);
}

// Why a complete level cannot be played, or empty when it can.
std::string CheckLevel(const HitLineLevelModel& m) {
    // The range test has to come first, since the start is then used as an index into `blocks`,
    // which holds exactly this many codes by now.
    const int cells = m.width * m.height;
    if (m.start < 0 || m.start >= cells)
        return "its start " + std::to_string(m.start) + " is not on the grid";
    if (m.blocks[static_cast<size_t>(m.start)] <= 0)
        return "its start " + std::to_string(m.start) + " is not a paintable cell";
    return {};
}

}  // namespace

// Tries a fast pass over plain rows, then falls back to a slower one that starts again from the
// first field. Every failure cuts `out` back to its old length. A `count` of 0 or less succeeds
// without looking at the line.
bool AppendRow(std::string_view line, int count, bool skipEmpty, std::vector<int>& out, std::string& error) {
    if (count <= 0) return true;
    const size_t first = out.size();
    const auto read = [&] { return static_cast<int>(out.size() - first); };
    // Rows are most of a level file, and shipped rows are plain: fields of an optional '-' and
    // digits. Such a row is read in one pass, straight into its place; anything else (blanks,
    // '+', empty fields, a bad value) goes the field-by-field way below, which also names the
    // fault.
    {
        // Room for the whole row is made first so that values can be written through a plain
        // pointer; `out` must not change size while that pointer is in use.
        out.resize(first + static_cast<size_t>(count));
        int* const values = out.data() + first;
        const char* c = line.data();
        const char* const end = c + line.size();
        int n = 0;
        while (n < count) {
            const bool negative = c != end && *c == '-';
            if (negative) ++c;
            const char* digits = c;
            int64_t value = 0;
            // At most 10 digits are taken, so the value fits easily in 64 bits before its range is
            // tested. An eleventh digit is then found where a comma should be and ends the fast
            // pass. The unsigned cast lets one comparison reject characters on both sides of the
            // digits.
            while (c != end && static_cast<unsigned>(*c - '0') <= 9 && c - digits < 10)
                value = value * 10 + (*c++ - '0');
            if (negative) value = -value;
            if (c == digits || (c != end && *c != ',') || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                break;
            values[n++] = static_cast<int>(value);
            // A line that ends early leaves `n` below `count`: "1,-1" read for 3 values stops at
            // 2, and the slower pass words the error.
            if (c == end) break;
            ++c;
        }
        if (n == count) return true;
        out.resize(first);
    }
    for (std::string_view rest = line; read() < count;) {
        const size_t at = rest.find(',');
        // Without a comma `at` is npos, and substr then takes all that is left as the last field.
        const std::string_view field = rest.substr(0, at);
        // With `skipEmpty`, "1,,2" read for 2 values gives 1 and 2. Without it the empty field
        // goes to ReadInt like any other.
        if (!(skipEmpty && Trim(field).empty())) {
            auto value = ReadInt(field);
            if (!value) {
                error = Quote(field) + " is not a whole number";
                out.resize(first);
                return false;
            }
            out.push_back(*value);
        }
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    if (read() < count) {
        error = "the row " + Quote(line) + " holds " + std::to_string(read()) + " of its " +
                std::to_string(count) + " values";
        out.resize(first);
        return false;
    }
    return true;
}

std::optional<std::vector<int>> ReadRow(std::string_view line, int count, bool skipEmpty,
                                        std::string& error) {
    std::vector<int> values;
    // A negative count is turned into 0 first, as the cast to size_t would make it a huge
    // reservation.
    values.reserve(count > 0 ? static_cast<size_t>(count) : 0u);
    if (!AppendRow(line, count, skipEmpty, values, error)) return std::nullopt;
    return values;
}

modes::LevelFile<HitLineLevelModel> ParseLevelFile(std::string_view text, std::string_view source) {
    modes::LevelFile<HitLineLevelModel> file;
    const std::string where(source);
    std::optional<HitLineLevelModel> open;
    int rowsLeft = 0;
    // A fault in level n ends the read: the levels before it stay.
    auto stop = [&](int n, const std::string& why) {
        file.Stop(where + ": level " + std::to_string(n) + ": " + why + "; the file is read up to level " +
                  std::to_string(n - 1));
    };
    // Uses the open level's number, so it may be called only while `open` holds a level.
    auto refuse = [&](const std::string& why) {
        file.AddRefused(where + ": level " + std::to_string(open->level) + " is left out: " + why);
    };
    for (std::string_view line : modes::text::SplitLines(text)) {
        std::string error;
        if (!open) {
            // Refused levels count too, so after one good and one refused level the next header is
            // level 3.
            const int n = file.Count() + 1;
            std::string_view fields[3];
            // Only the first three fields are read as numbers; a level number in the fourth has no
            // effect.
            if (modes::text::SplitFew(line, ',', fields, 3) < 3) {
                stop(n, "the header " + Quote(line) + " does not hold width, height and start");
                return file;
            }
            int numbers[3];
            for (int i = 0; i < 3; ++i) {
                auto value = ReadInt(fields[static_cast<size_t>(i)]);
                if (!value) {
                    stop(n, "the header field " + Quote(fields[static_cast<size_t>(i)]) +
                                " is not a whole number");
                    return file;
                }
                numbers[i] = *value;
            }
            // The limit also keeps width times height at 4096 or less, so the product cannot
            // overflow.
            if (numbers[0] < 1 || numbers[1] < 1 || numbers[0] > kMaxSide || numbers[1] > kMaxSide) {
                // Without a sane size its rows cannot be told from the next level's header.
                stop(n, "a grid of " + std::to_string(numbers[0]) + " x " + std::to_string(numbers[1]) +
                            " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")");
                return file;
            }
            open.emplace();
            open->level = n;
            open->width = numbers[0];
            open->height = numbers[1];
            open->start = numbers[2];
            open->blocks.reserve(static_cast<size_t>(open->width * open->height));
            rowsLeft = open->height;
            continue;
        }
        if (!AppendRow(line, open->width, false, open->blocks, error)) {
            stop(open->level, error);
            return file;
        }
        if (--rowsLeft > 0) continue;
        if (std::string why = CheckLevel(*open); !why.empty())
            refuse(why);
        else
            file.Add(std::move(*open));
        // Moving the level out leaves `open` still engaged, so it has to be reset for the next
        // line to be read as a header.
        open.reset();
    }
    // A level still open here lacks rows: with a height of 5 and 2 rows left, the message says the
    // file ends after 3 of 5.
    if (open)
        refuse("the file ends after " + std::to_string(open->height - rowsLeft) + " of its " +
               std::to_string(open->height) + " rows");
    return file;
}

// A level 3 wide and 1 high, with start 1 and number 4, becomes "3,1,1,4" and then a row such as
// "0,1,0". `blocks` must hold width * height codes.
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
