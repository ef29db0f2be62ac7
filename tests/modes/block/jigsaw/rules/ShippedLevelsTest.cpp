// Every shipped jigsaw level reads through the parser and is proved solvable in whole numbers; its
// pieces, each dropped on its own place through the board's rules, win it. Levels are distinct,
// their piece counts rise through each style and from style to style, and the first level is the
// lesson's four pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/jigsaw/rules/JigsawBoard.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"
#include "modes/block/jigsaw/rules/JigsawProof.h"
#include "tests/modes/line/support/ShippedAssets.h"

namespace {

using linetest::ReadShippedAsset;
using namespace jigsaw;

// Builds a text that is equal for levels cut into the same shapes, whatever the order of pieces,
// polygons or points. Colours, tray places and scales are left out, so levels that differ just in
// those count as repeats.
std::string Key(const JigsawLevelModel& level) {
    std::vector<std::string> pieces;
    for (const auto& b : level.blockData) {
        std::vector<std::string> polys;
        for (const auto& poly : b.vertexArray) {
            std::vector<std::pair<int, int>> pts;
            for (auto v : poly) pts.emplace_back(v.x, v.y);
            std::sort(pts.begin(), pts.end());
            std::string s;
            // The separators keep numbers apart, so 1,12 and 11,2 stay different. A 50-unit cell
            // at the origin gives "0,0;0,50;50,0;50,50;".
            for (auto [x, y] : pts) s += std::to_string(x) + "," + std::to_string(y) + ";";
            polys.push_back(s);
        }
        // Sorting at each level, first points, then polygons, then pieces, is what removes the
        // file's order from the key.
        std::sort(polys.begin(), polys.end());
        std::string s;
        for (const auto& p : polys) s += p + "|";
        pieces.push_back(s);
    }
    std::sort(pieces.begin(), pieces.end());
    std::string key;
    for (const auto& p : pieces) key += p + "/";
    return key;
}

// One catalogue row: the style's number and its package name, without folder or extension.
struct Entry {
    int style;
    std::string package;
};

// Reads the styles in file order, which the level test relies on. A missing key throws from at()
// and fails the test. The save name is checked on the way: style 701 must have "Jigsaw_Level_1".
std::vector<Entry> Catalogue() {
    std::vector<Entry> out;
    auto doc = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Jigsaw_Load_Info.json"));
    for (const auto& e : doc.at("LoadingText_List")) {
        out.push_back({e.at("style").get<int>(), e.at("levelPackage").get<std::string>()});
        EXPECT_EQ(e.at("saveName").get<std::string>(),
                  "Jigsaw_Level_" + std::to_string(out.back().style - 700));
    }
    return out;
}

TEST(ShippedJigsawLevels, EveryStyleShipsThirtyDistinctSolvableLevelsOfRisingPieceCounts) {
    const auto styles = Catalogue();
    ASSERT_EQ(styles.size(), 14u);
    // Declared outside the loops so that a level repeated in another style is found too.
    std::set<std::string> keys;
    // Carried from one style to the next, so a style's first level is compared with the last level
    // of the style before.
    int lastCount = 0;
    for (size_t s = 0; s < styles.size(); ++s) {
        EXPECT_EQ(styles[s].style, 701 + static_cast<int>(s));
        const auto package = ParsePackage(ReadShippedAsset("LevelData/Jigsaw/" + styles[s].package + ".txt"),
                                          styles[s].package);
        EXPECT_TRUE(package.errors.empty());
        ASSERT_GE(package.Count(), 30) << styles[s].package;
        for (int n = 1; n <= package.Count(); ++n) {
            const std::string where = styles[s].package + " level " + std::to_string(n);
            // Find gives null for a refused name, and the name is dereferenced below.
            ASSERT_NE(package.Find(n), nullptr) << where;
            std::string error;
            const auto level =
                ParseLevel(ReadShippedAsset("LevelData/Jigsaw/" + *package.Find(n) + ".json"), where, error);
            ASSERT_TRUE(level) << error;
            const ProofResult proof = ProveLevel(*level);
            EXPECT_TRUE(proof.solvable) << where << ": " << proof.why;
            // insert reports false when the key is already in the set.
            EXPECT_TRUE(keys.insert(Key(*level)).second) << where << " repeats a level";
            // Equal counts are allowed; just a drop from one level to the next fails.
            EXPECT_GE(proof.pieces, lastCount) << where << ": fewer pieces than the level before";
            lastCount = proof.pieces;
            // Played on the rules: every movable piece dropped on its own place.
            JigsawBoard board;
            BoardFrame frame;
            frame.tray = {{0, -620}, 1040, 350};
            board.Start(*level, frame, false);
            for (const Piece& p : board.Pieces()) {
                // Fixed pieces already lie in place, and Move would refuse them.
                if (p.fixed) continue;
                // The finger holds the middle of the piece's bottom edge, so half the width is
                // added to reach the wanted corner.
                ASSERT_TRUE(board.Move(p.id, p.putPosition + Vec2{p.mesh.size.x / 2, 0})) << where;
                board.Release();
                EXPECT_TRUE(board.GetPiece(p.id)->isPutRight) << where << " piece " << p.id;
            }
            // The win needs each movable piece to be accepted in turn, so it also shows that no
            // two homes overlap by the board's own test.
            EXPECT_TRUE(board.Won()) << where;
        }
    }
    // After the loops this holds the piece count of the last level of the last style.
    EXPECT_GE(lastCount, 24) << "the last style's levels are large";
}

TEST(ShippedJigsawLevels, TheFirstLevelIsTheLessonsFourPieces) {
    const auto package = ParsePackage(ReadShippedAsset("LevelData/Jigsaw/jigsaw_1.txt"), "jigsaw_1");
    ASSERT_NE(package.Find(1), nullptr);
    std::string error;
    const auto level =
        ParseLevel(ReadShippedAsset("LevelData/Jigsaw/" + *package.Find(1) + ".json"), "1", error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(level->blockData.size(), 4u);
    // The lesson has the player drag all four pieces, 3 to 0, and a fixed one could not be picked
    // up.
    for (const auto& b : level->blockData) EXPECT_TRUE(b.Movable());
}

}  // namespace
