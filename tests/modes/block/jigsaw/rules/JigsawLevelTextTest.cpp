// Reading the level package and a level resource: numbering, names kept inside the level folder,
// and the faults a level is refused for.
#include <gtest/gtest.h>

#include "modes/block/jigsaw/rules/JigsawLevelText.h"
#include "tests/modes/block/jigsaw/rules/JigsawTestLevels.h"

namespace {

using namespace jigsaw;

TEST(JigsawPackage, NamesAreNumberedByTheNonEmptyLines) {
    // The blank line takes no number, so level_2 on the third line is number 2. Its carriage
    // return must go too, or the name would not match.
    const auto file = ParsePackage("a/level_1\n\nlevel_2\r\nlevel_3\n", "pack");
    ASSERT_EQ(file.Count(), 3);
    EXPECT_EQ(*file.Find(1), "a/level_1");
    EXPECT_EQ(*file.Find(2), "level_2");
    EXPECT_EQ(*file.Find(3), "level_3");
    EXPECT_TRUE(file.errors.empty());
}

TEST(JigsawPackage, ANameThatLeavesTheLevelFolderKeepsItsNumberButIsRefused) {
    const auto file =
        ParsePackage("../../Config/UIWindowConfig\n/etc/passwd\nok\na/./b\nC:x\na\\b\n", "pack");
    // Refused names still count, so "ok" stays number 3 and a bad line does not shift the levels
    // after it.
    ASSERT_EQ(file.Count(), 6);
    // In turn: a parent folder, an absolute path, a "." step inside the path, a colon and a
    // backslash. Find returns null for each.
    for (int n : {1, 2, 4, 5, 6}) EXPECT_EQ(file.Find(n), nullptr) << n;
    EXPECT_EQ(*file.Find(3), "ok");
    ASSERT_EQ(file.errors.size(), 5u);
    EXPECT_NE(file.errors[0].find("pack level 1"), std::string::npos) << file.errors[0];
}

TEST(JigsawLevel, AWrittenLevelReadsBackTheSame) {
    JigsawLevelModel level = jigsawtest::Quarters({2});
    // Both scales differ from the default of 1, so a scale lost in writing or reading would show
    // in the comparison.
    level.scaleNum = 1.5;
    level.blockData[1].scaleNum = 0.75;
    std::string error;
    const auto back = ParseLevel(WriteLevel(level), "quarters", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, level);
    // Movable follows from colorId, which is 0 for the fixed piece 2.
    EXPECT_FALSE(back->blockData[2].Movable());
}

TEST(JigsawLevel, FaultyLevelsAreRefusedWithTheirFault) {
    // Each text is paired with a part of its expected message. Coordinates must be whole and fit
    // the integer type, so 1.5 and 9999999999 get the same fault. A piece with colorId 0 is well
    // formed but fixed, so that level fails just for having nothing to move.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a level object"},
        {"[1, 2]", "not a level object"},
        {R"({"scaleNum": 1})", "no \"blockData\""},
        {R"({"blockData": [{"colorId": 1}]})", "piece 0 has no polygons"},
        {R"({"blockData": [{"colorId": 1, "vertexArray": [[{"x":0,"y":0},{"x":1,"y":0}]]}]})",
         "at least three points"},
        {R"({"blockData": [{"colorId": 1, "vertexArray": [[{"x":0,"y":0},{"x":1.5,"y":0},{"x":1,"y":1}]]}]})",
         "no whole \"x\""},
        {R"({"blockData": [{"colorId": 1, "vertexArray": [[{"x":0,"y":0},{"x":9999999999,"y":0},{"x":1,"y":1}]]}]})",
         "no whole \"x\""},
        {R"({"blockData": [{"colorId": 1, "vertexArray": [[{"x":0,"y":0},{"x":0,"y":0},{"x":1,"y":1}]]}]})",
         "repeats the point"},
        {R"({"blockData": [{"colorId": "red", "vertexArray": [[{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1}]]}]})",
         "\"colorId\""},
        {R"({"blockData": [{"colorId": 1, "scaleNum": "big", "vertexArray": [[{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1}]]}]})",
         "\"scaleNum\""},
        {R"({"blockData": [{"colorId": 0, "vertexArray": [[{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1}]]}]})",
         "no movable piece"},
        {R"({"blockData": []})", "no movable piece"},
    };
    for (const auto& [text, fault] : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevel(text, "LevelData/Jigsaw/x", error)) << text;
        EXPECT_NE(error.find(fault), std::string::npos) << text << " -> " << error;
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // message begins with the level's name.
        EXPECT_EQ(error.rfind("LevelData/Jigsaw/x", 0), 0u) << error;
    }
}

TEST(JigsawLevel, MissingKeysOfAPieceKeepTheRecordsDefaults) {
    std::string error;
    const auto level = ParseLevel(
        R"({"blockData": [{"colorId": 3, "vertexArray": [[{"x":0,"y":0},{"x":50,"y":0},{"x":50,"y":50},{"x":0,"y":0}]]}]})",
        "x", error);
    ASSERT_TRUE(level) << error;
    // The piece gives neither tipPos nor scaleNum; both are optional and are no fault when absent.
    EXPECT_EQ(level->blockData[0].tipPos, (JigsawVector2{0, 0}));
    EXPECT_EQ(level->blockData[0].scaleNum, 1);
    // Four points come in and three stay. A repeat of the point just before is refused instead, as
    // the faulty levels show.
    EXPECT_EQ(level->blockData[0].vertexArray[0].size(), 3u)
        << "the closing point that repeats the first goes";
}

}  // namespace
