/*
 * Reads drawn grids, converts each into a finished level and writes them all as one level file.
 * RunLevelMaker passes the text to LoadLevelData and the resulting map to MakeLevelText, which
 * calls MakeLevel for each level. MakeLevel fills the outside from the top-left corner with
 * FindBorder, then CalBorderInfo compares the shape's cells with that outside. Cells are addressed
 * throughout by one index, row * width + column. The helpers read the drawn grid while the codes
 * go into a copy, so a code already written cannot disturb the fill.
 */
#include "app/tools/hitline/HitLineLevelMaker.h"

#include <deque>
#include <optional>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "app/tools/common/ToolFiles.h"
#include "app/tools/hitline/HitLineToolFiles.h"
#include "modes/common/LevelText.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"

namespace hitlinetools {

// Works as a two-state reader: while `open` is empty the next line is taken as a header, otherwise
// as a row of the open level. The first fault returns at once, so `errors` holds at most one
// entry, and the levels completed before it stay in the map.
MakerInput LoadLevelData(std::string_view text) {
    MakerInput input;
    std::optional<HitLineLevelModel> open;
    int counter = 0, rowsLeft = 0;
    auto fault = [&](std::string_view line, const std::string& why) {
        input.errors.push_back("数据错误：" + std::to_string(counter) + "关");
        input.where = "line " + std::to_string(tools::LineOf(text, line)) + " (level " +
                      std::to_string(counter) + "): " + why;
    };
    std::string_view last;
    for (std::string_view line : modes::text::SplitLines(text)) {
        last = line;
        std::string error;
        if (!open) {
            ++counter;
            // The fields are looked at only after the null test, and both sides are bounded here
            // before any row is read with that width.
            auto header = hitline::ReadRow(line, 2, false, error);
            if (!header || (*header)[0] < 1 || (*header)[1] < 1 || (*header)[0] > hitline::kMaxSide ||
                (*header)[1] > hitline::kMaxSide) {
                fault(line, header ? "the header gives no grid of 1 to " + std::to_string(hitline::kMaxSide) +
                                         " cells a side"
                                   : error);
                return input;
            }
            open.emplace();
            open->level = counter;
            open->width = (*header)[0];
            open->height = (*header)[1];
            rowsLeft = open->height;
            continue;
        }
        auto row = hitline::ReadRow(line, open->width, false, error);
        if (!row) {
            fault(line, error);
            return input;
        }
        open->blocks.insert(open->blocks.end(), row->begin(), row->end());
        // Counting rows down is what ends a level; a height of 3 closes it on the third row, and
        // the following line is a header again.
        if (--rowsLeft == 0) {
            input.levels.emplace(open->level, std::move(*open));
            // Moving the level out leaves the optional engaged, so without this reset the next
            // header would be read as another row.
            open.reset();
        }
    }
    // The file ends inside a level: its rows are missing, so the level is not whole.
    if (open)
        fault(last.substr(last.size()),
              "the file ends " + std::to_string(rowsLeft) + " rows short of the level");
    return input;
}

// Scans in ascending index order and takes every cell whose column is not to the right of the
// candidate's, so the last one taken is the lowest of the leftmost column. With W = 4 and shape
// cells 5, 6, 9 and 10, it takes 5, skips 6 (column 2), takes 9 (column 1) and skips 10, giving 9.
int GetStartIndex(const HitLineLevelModel& level) {
    const int W = level.width;
    int candidate = -1;
    for (int i = 0; i < static_cast<int>(level.blocks.size()); ++i) {
        if (level.blocks[static_cast<size_t>(i)] <= 0) continue;
        if (candidate < 0 || (i / W >= candidate / W && i % W <= candidate % W)) candidate = i;
    }
    return candidate;
}

// The starting cell is included without a look at its value; only the neighbours must be 0. A
// start beyond the grid gives an empty result. Steps go to the four side neighbours, so two shape
// cells touching at a corner still close off what is behind them.
std::vector<int> FindBorder(int x, int y, const HitLineLevelModel& level) {
    const int W = level.width, H = level.height;
    std::vector<int> outside;
    if (x < 0 || y < 0 || x >= W || y >= H) return outside;
    std::vector<char> seen(level.blocks.size(), 0);
    std::deque<int> queue{y * W + x};
    seen[static_cast<size_t>(y * W + x)] = 1;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        outside.push_back(i);
        const int r = i / W, c = i % W;
        const int next[4][2] = {{r, c - 1}, {r - 1, c}, {r, c + 1}, {r + 1, c}};
        for (const auto& [nr, nc] : next) {
            if (nr < 0 || nc < 0 || nr >= H || nc >= W) continue;
            const int n = nr * W + nc;
            if (seen[static_cast<size_t>(n)] || level.blocks[static_cast<size_t>(n)] != 0) continue;
            // Marked when queued rather than when taken out, so a cell reached from two neighbours
            // enters the queue once.
            seen[static_cast<size_t>(n)] = 1;
            queue.push_back(n);
        }
    }
    return outside;
}

std::vector<int> GetPaints(const HitLineLevelModel& level) {
    std::vector<int> paints;
    for (int i = 0; i < static_cast<int>(level.blocks.size()); ++i)
        if (level.blocks[static_cast<size_t>(i)] > 0) paints.push_back(i);
    return paints;
}

std::map<int, int> CalBorderInfo(const std::vector<int>& outside, const std::vector<int>& paints,
                                 const HitLineLevelModel& level) {
    const int W = level.width, cells = static_cast<int>(level.blocks.size());
    std::vector<char> isOutside(level.blocks.size(), 0);
    for (int i : outside) isOutside[static_cast<size_t>(i)] = 1;
    // The range test also covers the rows above the first and below the last, so p - W and p + W
    // need no check of their own. Beyond the grid does not count as outside: a shape cell on the
    // grid's edge gets no bit for that side.
    auto out = [&](int i) { return i >= 0 && i < cells && isOutside[static_cast<size_t>(i)]; };
    std::map<int, int> bits;
    for (int p : paints) {
        int b = 0;
        // A cell in the first or last column has no left or right neighbour in its own row.
        if (p % W > 0 && out(p - 1)) b |= hitline::kOutsideLeft;
        if (p % W < W - 1 && out(p + 1)) b |= hitline::kOutsideRight;
        if (out(p + W)) b |= hitline::kOutsideDown;
        if (out(p - W)) b |= hitline::kOutsideUp;
        // Cells that face no outside are left out of the map, and so keep the plain 1 that
        // MakeLevel gives them.
        if (b != 0) bits[p] = b;
    }
    return bits;
}

// Take a ring of eight cells around one hole, drawn in a 5x5 grid with an empty frame. The fill
// from index 0 covers the frame but not the hole at 12, which becomes a box. The ring's corner at
// 6 has outside cells at 5 and 1 and gets the left and up bits, and the start is 16, the ring's
// bottom-left cell.
HitLineLevelModel MakeLevel(const HitLineLevelModel& drawn) {
    HitLineLevelModel made = drawn;
    made.start = GetStartIndex(drawn);
    const auto outside = FindBorder(0, 0, drawn);
    const auto bits = CalBorderInfo(outside, GetPaints(drawn), drawn);
    std::vector<char> isOutside(drawn.blocks.size(), 0);
    for (int i : outside) isOutside[static_cast<size_t>(i)] = 1;
    for (size_t i = 0; i < made.blocks.size(); ++i) {
        int& code = made.blocks[i];
        if (code != 0)
            code = 1;  // a box of a finished file too: only enclosed empty cells become boxes
        else if (!isOutside[i])
            code = hitline::kBox;
    }
    // Must follow the loop above, which resets every non-zero code to 1 and would wipe the outline
    // bits.
    for (const auto& [i, b] : bits) made.blocks[static_cast<size_t>(i)] = b;
    return made;
}

// The map is walked by ascending key, so levels come out in number order whatever order they were
// added in.
std::string MakeLevelText(const std::map<int, HitLineLevelModel>& levels) {
    std::string text;
    for (const auto& [n, level] : levels) text += hitline::FormatLevel(MakeLevel(level));
    return text;
}

int RunLevelMaker(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command(
        "hitline_make", "Turns drawn hit-line grids (0 outside, anything else the shape) into a level file.");
    std::string name, from = ".", resources = ".";
    command.Add("name", name, "the input's base name: reads FROM/NAME.txt, writes the level file NAME.txt")
        .Required();
    command.Add("--from", from, "the folder of the drawn grids (default: the current folder)");
    command.Add("--resources", resources,
                "the resources folder the level file goes under (default: the current folder)");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    int status = 0;
    // ReadNamedInput has already printed the reason and set `status` when it gives nothing back,
    // so the caller only passes the status on.
    auto input = ReadNamedInput(command.Name(), name, from, err, status);
    if (!input) return status;
    out << "Start!\n";
    auto read = LoadLevelData(input->text);
    for (const auto& e : read.errors) err << e << "\n";
    // A file that does not read whole is no level file to write: the one there stays.
    if (!read.errors.empty()) {
        err << command.Name() << ": " << (std::filesystem::path(from) / (input->base + ".txt")).string()
            << ": " << read.where << "; nothing is written\n";
        return tools::kExitFailed;
    }
    const auto folder = tools::PackFolder(resources, "HitLine");
    std::string error;
    if (!tools::WritePack(folder, input->base, tools::kUtf8Bom + MakeLevelText(read.levels), error)) {
        err << command.Name() << ": " << error << "\n";
        return tools::kExitFailed;
    }
    out << tools::PackFile(folder, input->base).string() << ": " << read.levels.size() << " levels\nOver!\n";
    return tools::kExitDone;
}

}  // namespace hitlinetools
