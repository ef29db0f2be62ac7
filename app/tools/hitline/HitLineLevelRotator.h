#pragma once
// The level rotator: turns or mirrors every level of a file by one transform and writes them in
// an order shuffled from a seed. Cell values are copied as they are; the maker recomputes the
// start and the outline of its output.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace hitlinetools {

enum class TextRotate : int32_t {
    Rotate_90 = 0,
    Rotate_180 = 1,
    Rotate_270 = 2,
    Mirror_Vertical = 3,
    Mirror_Horizontal = 4,
    Mirror_45 = 5,
    Mirror_135 = 6,
};

const char* TextRotateName(TextRotate rotate);
std::optional<TextRotate> TextRotateFromName(std::string_view name);

// A grid of H rows of W values, row 0 at the top.
using Grid = std::vector<std::vector<int>>;

// The grid under the transform.
Grid Transform(const Grid& grid, TextRotate rotate);

// The positions 0 to n-1 in the order the shuffle takes them.
std::vector<int> ShuffleOrder(int n, uint32_t seed);

struct RotateResult {
    std::optional<std::string> text;  // nullopt when a header stopped the tool
    std::vector<std::string> errors;
    int levels = 0;   // levels written
    int leftOut = 0;  // levels left out for a short row
};

// Reads the levels, transforms each complete one, shuffles them and returns the output text:
// per level the header W',H',S and its rows, each row but the level's last ending in a comma.
// A level with a row too short is left out with "数据错误:第" + n + "关！"; a header or a value
// that does not read, or a file that ends inside a level, stops everything (no text) with an
// error naming its line.
RotateResult RotateLevelText(std::string_view input, TextRotate rotate, uint32_t seed);

// The command line: NAME --rotate R [--seed N] [--from DIR] [--data DIR]. Reads DIR/NAME.txt,
// writes <data>/LevelGenerator/HitLine_Rotate/Answer/NAME_R.txt. Status 1 when a level was left
// out (the others are written) or the input does not read (nothing is written).
int RunLevelRotator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hitlinetools
