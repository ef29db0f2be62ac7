#include "modes/block/hexfill/rules/SixTrayLayout.h"

#include <gtest/gtest.h>

#include "modes/block/hexfill/rules/SlotMap.h"

using hexfill::CalPositionDict;
using hexfill::kTrayBlockWidth;
using hexfill::ReadPieces;
using hexfill::SixFillLevelModel;

namespace {
// One column per cell list; piece ids as codes.
SixFillLevelModel Level(std::vector<std::vector<int>> columns) {
    return {std::move(columns)};
}
float TrayX(float x) {
    return x / kTrayBlockWidth + 11;
}
}  // namespace

TEST(SixTrayLayout, ThreePiecesOfSpanThreeShareOneRow) {
    // Three pieces each three columns wide in one row of the level (W = 2).
    auto t = ReadPieces(Level({{1}, {1}, {1}, {2}, {2}, {2}, {3}, {3}, {3}}));
    auto pos = CalPositionDict(t);
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_NEAR(TrayX(pos[1].x), 4.65, 0.01);
    EXPECT_NEAR(TrayX(pos[2].x), 10.8, 0.01);
    EXPECT_NEAR(TrayX(pos[3].x), 16.95, 0.01);
    // Each has an even top (column 0 of row 0) and an odd bottom (row 0 in an odd column).
    EXPECT_FLOAT_EQ(pos[1].y, 26.25f);
    EXPECT_EQ(CalPositionDict(ReadPieces(Level({{1}}))).at(1), (hexfill::Point{0, 0}));
}

TEST(SixTrayLayout, WidePiecesGoInColumnsPairedOnlyUnderNoWiderAndWhenShortEnough) {
    struct Case {
        const char* what;
        SixFillLevelModel level;
        std::vector<std::pair<int, int>> pairedAbove;  // (upper, lower) sharing a column x
        std::vector<int> single;
    };
    // Pieces are rows of a level: piece p fills columns given, one cell high unless stacked.
    auto wide = [](int id, int w) { return std::vector<std::vector<int>>(static_cast<size_t>(w), {id}); };
    auto join = [](std::vector<std::vector<std::vector<int>>> parts) {
        SixFillLevelModel m;
        for (auto& p : parts)
            for (auto& c : p) m.sixs.push_back(c);
        return m;
    };
    const std::vector<Case> cases = {
        // Widths 7, 5, 6, 4 are over 22 in one row; each piece is one row high, so each takes the
        // later piece no wider than itself that is closest in width.
        {"widths 7 5 6 4", join({wide(1, 7), wide(2, 5), wide(3, 6), wide(4, 4)}), {{1, 3}, {2, 4}}, {}},
        // A narrow piece first: nothing narrower follows it. The gap comes out under 2, so the
        // singles pair anew, the narrow one under the wider.
        {"narrow first", join({wide(1, 2), wide(2, 6), wide(3, 6), wide(4, 6)}), {{2, 3}, {4, 1}}, {}},
    };
    for (const auto& c : cases) {
        auto t = ReadPieces(c.level);
        auto pos = CalPositionDict(t);
        for (auto [a, b] : c.pairedAbove) {
            EXPECT_FLOAT_EQ(pos[a].x, pos[b].x) << c.what << ": " << a << " over " << b;
            EXPECT_GT(pos[a].y, pos[b].y) << c.what;
        }
        for (int s : c.single) EXPECT_FLOAT_EQ(pos[s].y, 13.125f) << c.what << ": " << s;
    }
    // The record's slots: the new pair takes the slot the later single freed, after the pair 2.
    auto narrow = CalPositionDict(ReadPieces(cases[1].level));
    EXPECT_LT(narrow[2].x, narrow[4].x);
    // Tall pieces whose visual heights add to 5.5 or more are never paired.
    SixFillLevelModel tall;
    for (int id = 1; id <= 4; ++id)
        for (int k = 0; k < 5; ++k) tall.sixs.push_back({id, id, id});  // 5 wide, 3 high each
    auto pos = CalPositionDict(ReadPieces(tall));
    for (int id = 1; id <= 4; ++id) EXPECT_FLOAT_EQ(pos[id].y, 13.125f) << id;
}

TEST(SlotMap, AFreedSlotIsReusedMostRecentFirst) {
    hexfill::SlotMap<int, int> m;
    for (int k : {1, 2, 3, 4}) m.Set(k, -1);
    m.Remove(2);
    m.Remove(4);
    m.Set(9, 0);  // takes the slot of 4
    m.Set(8, 0);  // then that of 2
    std::vector<int> keys;
    for (auto& [k, v] : m.Entries()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{1, 8, 3, 9}));
}
