// Every shipped level of a mode is a puzzle of its own: no level appears twice in a mode's packs,
// in one style or across styles. Fill levels are compared up to turning and mirroring, which its
// generator checks; the other modes level by level as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/fill/FillLevelGenerator.h"
#include "modes/line/fill/rules/FillLevelText.h"

namespace {

namespace fs = std::filesystem;

struct Level {
    std::string where;  // file and level number, for the message
    std::string key;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);  // a byte-order mark is no part of a level
    return s;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<fs::path> Files(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// One level a line.
std::vector<Level> LineLevels(const fs::path& folder) {
    std::vector<Level> levels;
    for (const fs::path& file : Files(folder, ".txt")) {
        const auto lines = Lines(ReadAll(file));
        for (size_t i = 0; i < lines.size(); ++i)
            levels.push_back({file.filename().string() + " level " + std::to_string(i + 1), lines[i]});
    }
    return levels;
}

// A fill level is its grid, start and holes, in the least of its turned and mirrored forms.
std::vector<Level> FillLevels(const fs::path& folder) {
    std::vector<Level> levels;
    for (const fs::path& file : Files(folder, ".txt")) {
        const auto pack = fill::ParseLevelFile(ReadAll(file), file.filename().string());
        for (size_t i = 0; i < pack.levels.size(); ++i) {
            const auto& level = pack.levels[i];
            EXPECT_TRUE(level.has_value()) << file << " level " << i + 1;
            if (!level) continue;
            const auto [w, h, start, holes] = filltools::CanonicalKey(
                level->width, level->height, level->point, level->blank.value_or(std::vector<int>{}));
            std::string key =
                std::to_string(w) + "x" + std::to_string(h) + " from " + std::to_string(start) + " holes";
            for (int hole : holes) key += " " + std::to_string(hole);
            levels.push_back({file.filename().string() + " level " + std::to_string(i + 1), key});
        }
    }
    return levels;
}

// A hit-line level is its header line (width, height, start, number) and its rows; the number
// is left out, so two levels differ by their grid and start.
std::vector<Level> HitLineLevels(const fs::path& folder) {
    std::vector<Level> levels;
    for (const fs::path& file : Files(folder, ".txt")) {
        const auto lines = Lines(ReadAll(file));
        for (size_t i = 0; i < lines.size();) {
            std::istringstream header(lines[i]);
            int width = 0, height = 0, start = 0;
            char comma = 0;
            header >> width >> comma >> height >> comma >> start;
            EXPECT_GT(height, 0) << file << " line " << i + 1;
            if (height <= 0) break;
            std::string key =
                std::to_string(width) + "," + std::to_string(height) + "," + std::to_string(start);
            for (int r = 1; r <= height && i + r < lines.size(); ++r) key += "\n" + lines[i + r];
            levels.push_back({file.filename().string() + " level " + std::to_string(levels.size() + 1), key});
            i += static_cast<size_t>(height) + 1;
        }
    }
    return levels;
}

// One level a file.
std::vector<Level> FileLevels(const fs::path& folder) {
    std::vector<Level> levels;
    for (const fs::path& file : Files(folder, ".json"))
        levels.push_back({fs::relative(file, folder).string(), ReadAll(file)});
    return levels;
}

TEST(ShippedLevels, NoLevelShipsTwiceInItsMode) {
    const fs::path root = fs::path(GAME_SOURCE_DIR) / "assets/LevelData";
    const struct {
        const char* folder;
        std::vector<Level> (*read)(const fs::path&);
        size_t atLeast;  // levels the mode ships
    } modes[] = {
        {"Line", &LineLevels, 300},       {"Fill", &FillLevels, 600},    {"OneLine", &LineLevels, 300},
        {"HitLine", &HitLineLevels, 300}, {"Flod", &LineLevels, 240},    {"Escape", &LineLevels, 330},
        {"RollBall", &FileLevels, 330},   {"SixFill", &LineLevels, 750}, {"Jigsaw", &FileLevels, 420},
    };
    size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(root)) folders += entry.is_directory();
    EXPECT_EQ(folders, std::size(modes)) << "a mode's levels that this test does not read";
    for (const auto& mode : modes) {
        const auto levels = mode.read(root / mode.folder);
        EXPECT_GE(levels.size(), mode.atLeast) << mode.folder;
        std::map<std::string, std::string> first;
        for (const Level& level : levels) {
            const auto [at, added] = first.emplace(level.key, level.where);
            EXPECT_TRUE(added) << mode.folder << ": " << level.where << " is " << at->second;
        }
    }
}

}  // namespace
