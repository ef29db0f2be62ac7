/*
 * Applies one rotation or mirroring to each readable level of a text file and writes the results
 * in a seeded random order. RunLevelRotator checks the transform's name, reads the input and hands
 * it to RotateLevelText, which parses a level, sends it through Transform and stores it as a block
 * of text. The blocks are joined in the order from ShuffleOrder once the whole input has been
 * read. There are two grades of failure: a short row loses just its level, while other faults
 * leave the result without text, and then no file is written.
 */
#include "app/tools/hitline/HitLineLevelRotator.h"

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/ToolFiles.h"
#include "app/tools/hitline/HitLineToolFiles.h"
#include "engine/core/Random.h"
#include "modes/common/LevelText.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"

namespace hitlinetools {
namespace {

// Indexed by the value of TextRotate in both directions, so the order here must match the enum.
// The names are also the --rotate values and part of the output's file name.
constexpr const char* kNames[] = {"Rotate_90",         "Rotate_180", "Rotate_270", "Mirror_Vertical",
                                  "Mirror_Horizontal", "Mirror_45",  "Mirror_135"};

}  // namespace

const char* TextRotateName(TextRotate rotate) {
    return kNames[static_cast<int>(rotate)];
}

// The match is exact, case included; "rotate_90" gives nullopt.
std::optional<TextRotate> TextRotateFromName(std::string_view name) {
    for (int i = 0; i < 7; ++i)
        if (name == kNames[i]) return static_cast<TextRotate>(i);
    return std::nullopt;
}

// Fills each target cell by looking up the source cell that lands there, so none is missed or
// written twice. All rows must be as long as the first, whose size gives W. Rotate_90 turns the
// rows 1 2 3 / 4 5 6 into 4 1 / 5 2 / 6 3: target (0, 0) reads source (1, 0), which is 4.
Grid Transform(const Grid& g, TextRotate rotate) {
    const int H = static_cast<int>(g.size());
    const int W = H > 0 ? static_cast<int>(g[0].size()) : 0;
    // These four swap rows and columns, so the result is W rows of H values.
    const bool turned = rotate == TextRotate::Rotate_90 || rotate == TextRotate::Rotate_270 ||
                        rotate == TextRotate::Mirror_45 || rotate == TextRotate::Mirror_135;
    const int rows = turned ? W : H, cols = turned ? H : W;
    Grid n(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols)));
    auto at = [&](int r, int c) { return g[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            int v = 0;
            switch (rotate) {
                case TextRotate::Rotate_90:
                    v = at(H - 1 - j, i);
                    break;
                case TextRotate::Rotate_180:
                    v = at(H - 1 - i, W - 1 - j);
                    break;
                case TextRotate::Rotate_270:
                    v = at(j, W - 1 - i);
                    break;
                // Reverses each row, swapping left and right; Mirror_Horizontal below swaps top
                // and bottom instead.
                case TextRotate::Mirror_Vertical:
                    v = at(i, W - 1 - j);
                    break;
                case TextRotate::Mirror_Horizontal:
                    v = at(H - 1 - i, j);
                    break;
                // Flips across the diagonal from bottom left to top right: 1 2 3 / 4 5 6 becomes 6
                // 3 / 5 2 / 4 1. Mirror_135 is the plain transpose, 1 4 / 2 5 / 3 6.
                case TextRotate::Mirror_45:
                    v = at(H - 1 - j, W - 1 - i);
                    break;
                case TextRotate::Mirror_135:
                    v = at(j, i);
                    break;
            }
            n[static_cast<size_t>(i)][static_cast<size_t>(j)] = v;
        }
    }
    return n;
}

// Draws a position from those left and removes it, so each of 0 to n-1 comes out once. For n = 4,
// draws of 2, 0, 1, 0 give the order 2, 0, 3, 1. An n of 0 gives an empty order.
std::vector<int> ShuffleOrder(int n, uint32_t seed) {
    std::vector<int> left;
    for (int i = 0; i < n; ++i) left.push_back(i);
    engine::Random random(seed);
    std::vector<int> order;
    while (!left.empty()) {
        const int k = random.Range(0, static_cast<int>(left.size()));
        order.push_back(left[static_cast<size_t>(k)]);
        left.erase(left.begin() + k);
    }
    return order;
}

RotateResult RotateLevelText(std::string_view input, TextRotate rotate, uint32_t seed) {
    RotateResult result;
    std::vector<std::string> blocks;
    const auto lines = modes::text::SplitLines(input);
    int number = 0;
    for (size_t at = 0; at < lines.size();) {
        // Counts left-out levels too, so the numbers in messages match positions in the input, not
        // in the output.
        ++number;
        std::string error;
        const std::string_view headerLine = lines[at];
        auto header = hitline::ReadRow(lines[at++], 3, false, error);
        auto where = [&](std::string_view line) {
            return "line " + std::to_string(tools::LineOf(input, line)) + " (level " +
                   std::to_string(number) + "): ";
        };
        if (!header || (*header)[0] < 1 || (*header)[1] < 1 || (*header)[0] > hitline::kMaxSide ||
            (*header)[1] > hitline::kMaxSide) {
            result.errors.push_back(where(headerLine) + "the header " +
                                    (header ? std::string("gives no grid size") : error) +
                                    "; nothing is written");
            return result;
        }
        // The third field is carried to the output as it is, even though the cells move.
        const int W = (*header)[0], H = (*header)[1], S = (*header)[2];
        // A file that ends inside a level was cut off: it is no level set to write.
        if (at + static_cast<size_t>(H) > lines.size()) {
            // `at` is already past the header: with 10 lines, the header at index 7 and H = 4, the
            // level would end at 12, so it is 2 rows short. Passing this check keeps the row reads
            // below within `lines`.
            result.errors.push_back(where(headerLine) + "the file ends " +
                                    std::to_string(at + static_cast<size_t>(H) - lines.size()) +
                                    " rows short of the level; nothing is written");
            return result;
        }
        Grid grid;
        bool shortRow = false;
        // Reads on after a short row, because `at` has to end on the next level's header for the
        // following levels to be read rightly.
        for (int r = 0; r < H; ++r) {
            const std::string_view rowLine = lines[at];
            auto row = hitline::ReadRow(lines[at++], W, true, error);
            if (!row) {
                // The wording of ReadRow's error decides between stopping and leaving one level
                // out, so the phrase searched for here must stay in step with that message.
                if (error.find("whole number") != std::string::npos) {
                    result.errors.push_back(where(rowLine) + error + "; nothing is written");
                    return result;
                }
                shortRow = true;
                continue;
            }
            grid.push_back(std::move(*row));
        }
        if (shortRow) {
            result.errors.push_back("数据错误:第" + std::to_string(number) + "关！");
            ++result.leftOut;
            continue;
        }
        // Width and height are both at least 1 here, so the result has a first row to take the new
        // width from.
        const Grid turned = Transform(grid, rotate);
        const int rows = static_cast<int>(turned.size());
        std::string block =
            std::to_string(turned[0].size()) + "," + std::to_string(rows) + "," + std::to_string(S) + "\n";
        for (int r = 0; r < rows; ++r) {
            const auto& row = turned[static_cast<size_t>(r)];
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0) block += ',';
                block += std::to_string(row[c]);
            }
            if (r + 1 < rows) block += ',';
            block += '\n';
        }
        blocks.push_back(std::move(block));
    }
    std::string text;
    // The order depends on the number of blocks as well as the seed, so leaving one level out can
    // reorder the rest.
    for (int k : ShuffleOrder(static_cast<int>(blocks.size()), seed)) text += blocks[static_cast<size_t>(k)];
    result.levels = static_cast<int>(blocks.size());
    // Setting the text is what marks success for RunLevelRotator; it is set even when every level
    // was left out and the text is empty.
    result.text = std::move(text);
    return result;
}

int RunLevelRotator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command(
        "hitline_rotate",
        "Turns or mirrors every hit-line level of a file and writes them in a shuffled order.");
    std::string name, from = ".", data = ".", rotateName;
    uint32_t seed = 1;
    command.Add("name", name, "the input's base name: reads FROM/NAME.txt").Required();
    command
        .Add("--rotate", rotateName,
             "Rotate_90, Rotate_180, Rotate_270, Mirror_Vertical, "
             "Mirror_Horizontal, Mirror_45 or Mirror_135")
        .Required();
    command.Add("--seed", seed, "the shuffle's seed (default 1)");
    command.Add("--from", from, "the folder of the input (default: the current folder)");
    command.Add("--data", data, "the data folder the output goes under (default: the current folder)");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    const auto rotate = TextRotateFromName(rotateName);
    // Checked before the input is read, so a wrong transform name ends as a usage error whatever
    // the state of the file.
    if (!rotate) {
        err << command.Name() << ": --rotate " << rotateName << " is not a transform\n";
        return tools::kExitUsage;
    }
    int status = 0;
    auto input = ReadNamedInput(command.Name(), name, from, err, status);
    if (!input) return status;
    out << "Start!\n";
    auto result = RotateLevelText(input->text, *rotate, seed);
    const std::string source = (std::filesystem::path(from) / (input->base + ".txt")).string();
    // Without text the message names a line, so the source path goes in front; the messages for
    // left-out levels are printed bare.
    for (const auto& e : result.errors) err << (result.text ? "" : source + ": ") << e << "\n";
    if (!result.text) return tools::kExitFailed;
    const auto output = std::filesystem::path(data) / "LevelGenerator" / "HitLine_Rotate" / "Answer" /
                        (input->base + "_" + TextRotateName(*rotate) + ".txt");
    std::string error;
    if (!tools::ReplaceFile(output, tools::kUtf8Bom + *result.text, error)) {
        err << command.Name() << ": " << error << "\n";
        return tools::kExitFailed;
    }
    out << output.string() << ": " << result.levels << " levels\nOver!\n";
    // Levels left out are written around, but the run did not do all it was asked.
    if (result.leftOut > 0) {
        err << command.Name() << ": " << source << ": " << result.leftOut << " levels left out\n";
        return tools::kExitFailed;
    }
    return tools::kExitDone;
}

}  // namespace hitlinetools
