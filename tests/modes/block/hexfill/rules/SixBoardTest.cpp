#include "modes/block/hexfill/rules/SixBoard.h"

#include <gtest/gtest.h>

#include <vector>

using hexfill::Cell;
using hexfill::GetSixDictKey;
using hexfill::SixBoard;

namespace {
// A 6 x 5 board of empty cells with obstacles at (0, 0) and (5, 4).
SixBoard Board() {
    std::vector<std::vector<int>> data(6, std::vector<int>(5, 1));
    data[0][0] = 0;
    data[5][4] = 0;
    SixBoard b;
    b.Init(data, 2.5f, 2.f);
    return b;
}
std::vector<Cell> KeysToCells(const std::vector<int>& keys) {
    std::vector<Cell> out;
    for (int k : keys) out.push_back(hexfill::GetPosByDictKey(k));
    return out;
}
}  // namespace

TEST(SixBoard, CellKeysRoundTrip) {
    EXPECT_EQ(GetSixDictKey(3, 2), 30002);
    EXPECT_EQ(hexfill::GetPosByDictKey(30002), (Cell{3, 2}));
}

TEST(SixBoard, TheShadowKeepsThePieceShapeAcrossColumnParity) {
    const std::vector<Cell> pair{{0, 0}, {1, 0}};
    struct Case {
        int w, h;
        std::vector<Cell> piece;
        std::vector<Cell> shadow;
    };
    const std::vector<Case> cases = {
        {3, 2, pair, {{3, 2}, {4, 3}}},              // aimed at an odd column
        {2, 2, pair, {{2, 2}, {3, 2}}},              // at an even one
        {2, 1, {{1, 0}, {2, 0}}, {{2, 1}, {3, 0}}},  // first cell odd, aim even
        {5, 3, pair, {}},                            // the second cell falls off the board
        {4, 4, pair, {}},                            // onto the obstacle at (5, 4)
    };
    for (const auto& c : cases) {
        SixBoard b = Board();
        b.UpdateShadowSixsData(c.w, c.h, c.piece, 7);
        EXPECT_EQ(KeysToCells(b.shadowKeys()), c.shadow) << c.w << "," << c.h;
        EXPECT_EQ(b.fillIndex(), 7);
    }
    // A cell covered by another piece empties the shadow; an aim at no cell leaves it as it was.
    SixBoard b = Board();
    b.UpdateShadowSixsData(2, 2, pair, 1);
    b.FillCurrentShadow();
    b.UpdateShadowSixsData(4, 1, pair, 2);
    ASSERT_FALSE(b.shadowKeys().empty());
    b.UpdateShadowSixsData(9, 9, pair, 2);
    EXPECT_FALSE(b.shadowKeys().empty());
    b.UpdateShadowSixsData(2, 2, pair, 2);
    EXPECT_TRUE(b.shadowKeys().empty());
}

TEST(SixBoard, FillClearResetAndTheFullTest) {
    SixBoard b = Board();
    EXPECT_FALSE(b.IsFillOver());
    b.SetTip(GetSixDictKey(1, 1), 3);
    for (const auto& c : std::vector<SixBoard::SixCell>(b.Cells())) {
        b.ClearShadowData();
        b.AddShadowData(c.key);
        b.InjectFillData(c.w + 1);
        b.FillCurrentShadow();
    }
    EXPECT_TRUE(b.IsFillOver());
    EXPECT_EQ(b.Find(0, 0)->index, -1);  // filling never touches an obstacle
    b.ClearSixs(42);                     // no cell holds 42
    EXPECT_TRUE(b.IsFillOver());
    b.ClearSixs(2);
    EXPECT_EQ(b.Find(1, 3)->index, 0);
    EXPECT_EQ(b.Find(0, 0)->index, -1);
    b.ResetAllSixs();
    for (const auto& c : b.Cells()) EXPECT_EQ(c.index, (c.key == 0 || c.key == GetSixDictKey(5, 4)) ? -1 : 0);
    EXPECT_EQ(b.Find(1, 1)->tip, 3);  // the hint stays
}

TEST(SixBoard, PlacesCentreTheCanonicalGridAndFindTheCellUnderAPoint) {
    std::vector<std::vector<int>> data(9, std::vector<int>(6, 1));
    SixBoard b;
    b.Init(data, 4, 2.5f - 0.5f);
    EXPECT_FLOAT_EQ(b.CellPosition(4, 0).x, 0);
    EXPECT_NEAR(b.CellPosition(0, 0).y + b.CellPosition(1, 5).y, 0, 1e-3);
    const auto p = b.CellPosition(3, 2);
    EXPECT_EQ(b.CellUnder({p.x + 40, p.y - 30})->key, GetSixDictKey(3, 2));
    EXPECT_EQ(b.CellUnder({5000, 0}), nullptr);
}
