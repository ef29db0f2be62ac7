// The pack files the generators write: their names, the --pack plans, and replacing a pack whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/common/LevelPacks.h"
#include "app/tools/common/ToolFiles.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelPacks, APackIsNamedAndPlacedAsTheCatalogueListsIt) {
    EXPECT_EQ(tools::PackName("fill", 20), "fill_20");
    EXPECT_EQ(tools::PackFolder("assets", "Fill"), fs::path("assets/LevelData/Fill"));
    EXPECT_EQ(tools::PackFile(tools::PackFolder("assets", "Fill"), tools::PackName("fill", 3)),
              fs::path("assets/LevelData/Fill/fill_3.txt"));
    for (const char* good : {"line_1", "oneline-10", "HitLine.v2"})
        EXPECT_TRUE(tools::IsPackName(good)) << good;
    for (const char* bad : {"", "..", "../line_1", "a/b", "a\\b", "/tmp/x", "a..b", "a b", "a=b"})
        EXPECT_FALSE(tools::IsPackName(bad)) << bad;
}

TEST(LevelPacks, ReadsAPackPlanOfTheGivenShapeOnly) {
    const struct {
        const char* text;
        const char* shape;
        std::optional<std::vector<int>> numbers;
    } cases[] = {
        {"line_1=5-6", "#-#", std::vector<int>{5, 6}},
        {"oneline_10=7-8:26-40:4:3", "#-#:#-#:#:#", std::vector<int>{7, 8, 26, 40, 4, 3}},
        {"a=007-1000000", "#-#", std::vector<int>{7, 1'000'000}},
        {"a=5:6", "#-#", std::nullopt},            // another separator
        {"a=5-", "#-#", std::nullopt},             // a number missing
        {"a=5-6-7", "#-#", std::nullopt},          // more than the shape
        {"a=5-6 ", "#-#", std::nullopt},           // trailing text
        {"a=-5-6", "#-#", std::nullopt},           // no signs
        {"a=99999999999-6", "#-#", std::nullopt},  // would overflow an int
        {"a=1000001-6", "#-#", std::nullopt},      // above a million
        {"=5-6", "#-#", std::nullopt},             // no name
        {"../a=5-6", "#-#", std::nullopt},         // a name that leaves the folder
        {"sub/a=5-6", "#-#", std::nullopt},
        {"line_1", "#-#", std::nullopt},  // no numbers at all
    };
    for (const auto& c : cases) {
        const auto plan = tools::ReadPackPlan(c.text, c.shape);
        ASSERT_EQ(plan.has_value(), c.numbers.has_value()) << c.text;
        if (plan) {
            EXPECT_EQ(plan->name, std::string(c.text).substr(0, std::string(c.text).find('='))) << c.text;
            EXPECT_EQ(plan->numbers, *c.numbers) << c.text;
        }
    }
}

TEST(LevelPacks, WritingAPackReplacesItWholeAndTouchesNothingElse) {
    testsupport::TempDir dir;
    const fs::path folder = fs::path(dir.Path()) / "LevelData" / "Line";
    std::string error;
    ASSERT_TRUE(tools::WritePack(folder, "line_1", "a much longer old text\n", error)) << error;
    std::ofstream(folder / "line_2.txt", std::ios::binary) << "kept";
    // What an earlier run left when it was cut off while writing.
    std::ofstream(folder / ".line_1.txt.0.part", std::ios::binary) << "torn";
    // The old file is never written into: the new text is a new file renamed over it, so a
    // reader (or a cut-off run) sees the old text or the new one, whole.
    fs::create_hard_link(folder / "line_1.txt", fs::path(dir.Path()) / "old_line_1");
    ASSERT_TRUE(tools::WritePack(folder, "line_1", "new\n", error)) << error;
    EXPECT_EQ(Read(folder / "line_1.txt"), "new\n");
    EXPECT_EQ(Read(fs::path(dir.Path()) / "old_line_1"), "a much longer old text\n");
    EXPECT_EQ(Read(folder / "line_2.txt"), "kept");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{".line_1.txt.0.part", "line_1.txt", "line_2.txt"}));

    EXPECT_FALSE(tools::WritePack(folder, "../line_1", "x", error));
    EXPECT_NE(error.find("is not a pack name"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder.parent_path() / "line_1.txt"));
}

TEST(LevelPacks, AFileThatCannotBeReplacedStaysAsItWasAndNoTempFileIsLeft) {
    testsupport::TempDir dir;
    const fs::path folder = fs::path(dir.Path());
    // A folder where the file should go: the rename fails, the folder and its content stay.
    fs::create_directories(folder / "pack.txt");
    std::ofstream(folder / "pack.txt" / "inside", std::ios::binary) << "kept";
    std::string error;
    EXPECT_FALSE(tools::ReplaceFile(folder / "pack.txt", "new", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Read(folder / "pack.txt" / "inside"), "kept");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"pack.txt"});
    // A folder that cannot be made, because a file holds its name.
    std::ofstream(folder / "file", std::ios::binary) << "kept";
    EXPECT_FALSE(tools::ReplaceFile(folder / "file" / "pack.txt", "new", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    EXPECT_EQ(Read(folder / "file"), "kept");

    EXPECT_FALSE(tools::ReadFile(folder / "missing.txt"));
    EXPECT_EQ(tools::ReadFile(folder / "file"), "kept");
}

}  // namespace
