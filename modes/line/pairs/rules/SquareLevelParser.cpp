/*
 * Reads level text into SquareLevelModel values and refuses levels the board could not play, with
 * a message that says why. Each line goes through ReadLine, which splits it at semicolons into a
 * header and entries, turns them into numbers and passes the model to CheckSquareLevel for the
 * grid rules. The single-line and whole-file parsers both use that path, so they accept the same
 * levels. The file parser stops at the first bad line and keeps the levels before it.
 */
#include "modes/line/pairs/rules/SquareLevelParser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "modes/common/LevelText.h"

namespace pairs {

using modes::text::Quote;
using modes::text::ToInt;

// Returns nullopt for a good level, otherwise the first problem found. The order matters: the side
// is checked before cell ids, because ids below s * s index an array sized for the largest side.
std::optional<std::string> CheckSquareLevel(const SquareLevelModel& m) {
    const int s = m.side;
    if (s < 1 || s > kSquareMaxSide)
        return "side " + std::to_string(s) + " is outside 1 to " + std::to_string(kSquareMaxSide);
    if (m.width < 0 || m.width > s)
        return "width " + std::to_string(m.width) + " does not fit side " + std::to_string(s);
    // A width of 0 passes without a height check; ReadLine has replaced it with the side before
    // calling here.
    if (m.width > 0 && (m.height < 1 || m.height > s))
        return "height " + std::to_string(m.height) + " does not fit side " + std::to_string(s);
    if (m.linePair < 1) return "pair count " + std::to_string(m.linePair) + " is below 1";
    if (static_cast<int>(m.data.size()) != m.linePair)
        return "pair count " + std::to_string(m.linePair) + " but " + std::to_string(m.data.size()) +
               " entries";
    // Shared by all entries, so a solution line can neither cross itself nor touch a cell of
    // another line.
    std::array<bool, kSquareMaxSide * kSquareMaxSide> used{};
    int pairs = 0;
    for (size_t i = 0; i < m.data.size(); ++i) {
        const auto& entry = m.data[i];
        auto name = [&] { return "entry " + std::to_string(i + 1); };
        if (entry.empty()) return name() + " is empty";
        // A step touches the cell before it as SquareBoard::GetDirection has it: a row up or down,
        // or a column aside within the row. The column is followed along, not divided out per cell.
        int column = 0;
        for (size_t j = 0; j < entry.size(); ++j) {
            const int id = entry[j];
            if (id < 0 || id >= s * s)
                return name() + ": cell " + std::to_string(id) + " is off the " + std::to_string(s) + "x" +
                       std::to_string(s) + " grid";
            if (used[id]) return name() + ": cell " + std::to_string(id) + " is used twice";
            used[id] = true;
            if (j == 0) {
                column = id % s;
                continue;
            }
            const int step = id - entry[j - 1];
            // A row step leaves the column as it is. On side 5, entry 3,4,9,8 has columns 3,4,4,3
            // and passes, while 4 to 5 is refused: the step is 1 but column 4 is the last.
            if (step == s || step == -s) continue;
            if (step == 1 && column != s - 1) {
                ++column;
                continue;
            }
            if (step == -1 && column != 0) {
                --column;
                continue;
            }
            return name() + ": cell " + std::to_string(id) + " does not touch cell " +
                   std::to_string(entry[j - 1]);
        }
        // A one-cell entry is accepted but forms no pair, so it needs no colour even at a position
        // beyond the limit.
        if (entry.size() < 2) continue;
        ++pairs;
        // The colour of a pair is its entry's position.
        if (static_cast<int>(i) >= kSquareColourCount)
            return name() + " needs colour " + std::to_string(i) + " but the board has " +
                   std::to_string(kSquareColourCount) + " colours";
    }
    if (pairs == 0) return "no entry forms a pair";
    return std::nullopt;
}

namespace {

// A line as level `level`; `cells` is the caller's buffer for an entry's cells, kept from line to
// line so that each entry costs one allocation of its exact size.
std::optional<SquareLevelModel> ReadLine(std::string_view line, int level, std::string& error,
                                         std::vector<int>& cells) {
    auto refuse = [&](std::string why) -> std::optional<SquareLevelModel> {
        error = std::move(why);
        return std::nullopt;
    };
    modes::text::Splitter parts(line, ';');
    const std::string_view head = *parts.Next();
    std::string_view numbers[4];
    const size_t count = modes::text::SplitFew(head, ',', numbers, 4);
    auto wrongHeader = [&] {
        return "the header " + Quote(head) + " needs four numbers (side,width,height,count)";
    };
    int values[4];
    // Numbers are checked from left to right, so in 5,5,x the message names x rather than the
    // missing fourth number.
    for (size_t i = 0; i < 4; ++i) {
        if (i >= count) return refuse(wrongHeader());
        const auto v = ToInt(numbers[i]);
        if (!v) return refuse("the header holds " + Quote(numbers[i]) + ", not a number");
        values[i] = *v;
    }
    // Tested after the loop, so a bad value among the first four is reported ahead of a surplus
    // one.
    if (count > 4) return refuse(wrongHeader());
    SquareLevelModel model;
    model.level = level;
    model.side = values[0];
    model.width = values[1];
    model.height = values[2];
    model.linePair = values[3];
    // Width 0 stands for the whole grid and overrides the height too: 5,0,3,2 gives width 5 and
    // height 5.
    if (model.width == 0) model.width = model.height = model.side;
    // CheckSquareLevel tests this too, but it is needed earlier here: a negative count cast to
    // size_t below would ask for an enormous reserve.
    if (model.linePair < 1) return refuse("pair count " + std::to_string(model.linePair) + " is below 1");
    // The count comes from the file: room for no more entries than a playable level colours.
    model.data.reserve(static_cast<size_t>(std::min(model.linePair, kSquareColourCount)));
    // Parts after the count-th entry are not read.
    for (int e = 1; e <= model.linePair; ++e) {
        const auto entry = parts.Next();
        // Stopping at the first missing entry keeps an exaggerated count cheap. A count of 1000
        // with three entries ends at e = 4 and reports 3 entries.
        if (!entry)
            return refuse("pair count " + std::to_string(model.linePair) + " but " + std::to_string(e - 1) +
                          " entries");
        cells.clear();
        // The entry is split a second time only after ReadInts fails, to find the piece that the
        // message should quote.
        if (!modes::text::ReadInts(*entry, ',', cells))
            for (std::string_view piece : modes::text::Split(*entry, ','))
                if (!ToInt(piece))
                    return refuse("entry " + std::to_string(e) + " holds " + Quote(piece) + ", not a number");
        model.data.emplace_back(cells.begin(), cells.end());
    }
    if (auto why = CheckSquareLevel(model)) return refuse(std::move(*why));
    return model;
}

}  // namespace

// On failure the result is nullopt and `error` holds the reason; on success `error` is left
// untouched. `level` is only stored in the model.
std::optional<SquareLevelModel> ParseSquareLevelLine(std::string_view line, int level, std::string& error) {
    std::vector<int> cells;
    return ReadLine(line, level, error, cells);
}

modes::LevelFile<SquareLevelModel> ParseSquareLevelFile(std::string_view text, std::string_view source) {
    modes::LevelFile<SquareLevelModel> file;
    std::vector<int> cells;
    for (std::string_view line : modes::text::SplitLines(text)) {
        // The number comes from the levels already added, so it runs from 1 without gaps.
        const int level = file.Count() + 1;
        std::string why;
        auto parsed = ReadLine(line, level, why, cells);
        if (!parsed) {
            // Going on past a bad line would give every later level a number one too low. If level
            // 4 is bad, the message says the file is read up to level 3, and those three remain in
            // the result.
            file.Stop(std::string(source) + ": level " + std::to_string(level) + ": " + why +
                      "; the file is read up to level " + std::to_string(level - 1));
            break;
        }
        file.Add(std::move(*parsed));
    }
    return file;
}

}  // namespace pairs
