#pragma once
// The level packs the generators write. A mode's packs are the files
// <assets>/LevelData/<folder>/<pack>.txt, each pack named as the mode's catalogue asset
// (Json/LoadInfo/) lists it under "levelPackage"; a generator numbers its packs <prefix>_<style>,
// the style counted from 1 (fill_1.txt to fill_20.txt).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// <assets>/LevelData/<folder>
std::filesystem::path PackFolder(const std::filesystem::path& assets, std::string_view folder);
// <prefix>_<style>
std::string PackName(std::string_view prefix, int style);
// A name a pack's file can take: letters, digits, '_', '-' and '.', never "..", so the file
// stays in its folder.
bool IsPackName(std::string_view name);
// <folder>/<name>.txt
std::filesystem::path PackFile(const std::filesystem::path& folder, std::string_view name);

// Writes one pack's file whole (as ReplaceFile: a cut-off run never leaves a torn pack). False,
// with `error`, for a name that is no pack name or a file that cannot be written.
bool WritePack(const std::filesystem::path& folder, std::string_view name, std::string_view text,
               std::string& error);

// A pack as a generator's --pack option gives it: its name, "=", then whole numbers laid out as
// `shape` says, where '#' is a number and any other character stands for itself ("#-#" reads
// "line_1=5-6"). nullopt when the text has another shape, the name is no pack name or a number
// is above a million.
struct PackPlan {
    std::string name;
    std::vector<int> numbers;
};
std::optional<PackPlan> ReadPackPlan(std::string_view text, std::string_view shape);

}  // namespace tools
