// The content proof: levels that tile the board on the grid pass; a gap, an overlap, a point off
// the grid or the board, a slanted edge, a polygon its fan cannot draw and a level without a
// movable piece each fail with their fault.
#include <gtest/gtest.h>
#include <functional>

#include "modes/block/jigsaw/rules/JigsawProof.h"
#include "tests/modes/block/jigsaw/rules/JigsawTestLevels.h"

namespace {

using namespace jigsaw;
using jigsawtest::Box;
using jigsawtest::Piece;
using jigsawtest::Quarters;

TEST(JigsawProof, TilingsOfTheBoardAreSolvable) {
    JigsawLevelModel halves;
    // The board cut along its diagonal, and one of the halves given as two polygons of one piece.
    halves.blockData.push_back(Piece({{{0, 0}, {500, 0}, {500, 500}}}));
    halves.blockData.push_back(
        Piece({{{0, 0}, {250, 250}, {0, 250}}, {{0, 250}, {250, 250}, {500, 500}, {0, 500}}}, 0));
    for (const auto& level : {Quarters(), Quarters({1, 2}), halves}) {
        const ProofResult r = ProveLevel(level);
        EXPECT_TRUE(r.solvable) << r.why;
    }
    EXPECT_EQ(ProveLevel(Quarters({1, 2})).movable, 2);
    EXPECT_EQ(ProveLevel(Quarters({1, 2})).pieces, 4);
}

TEST(JigsawProof, FaultyLevelsFailWithTheirFault) {
    auto with = [](std::function<void(JigsawLevelModel&)> change) {
        JigsawLevelModel level = Quarters();
        change(level);
        return level;
    };
    const std::pair<JigsawLevelModel, const char*> cases[] = {
        {with([](auto& l) { l.blockData.pop_back(); }), "area"},
        {with([](auto& l) { l.blockData[3].vertexArray[0] = Box(0, 0, 250, 250); }),
         "covered more than once"},
        {with([](auto& l) {
             // Piece 3 a cell to the left: as much area, one column twice and one never.
             l.blockData[3].vertexArray[0] = Box(200, 250, 250, 250);
         }),
         "covered"},
        {with([](auto& l) { l.blockData[0].vertexArray[0] = Box(0, 0, 260, 250); }), "off the board's grid"},
        {with([](auto& l) { l.blockData[3].vertexArray[0] = Box(250, 250, 300, 250); }),
         "off the board's grid"},
        {with([](auto& l) {
             l.blockData[0].vertexArray[0] = {{0, 0}, {250, 0}, {250, 250}, {0, 200}};
         }),
         "grid line or cell diagonal"},
        {with([](auto& l) {
             // An L whose fan starts at its inner corner's neighbour: part of it lies behind.
             l.blockData[0].vertexArray[0] = {{250, 100}, {100, 100}, {100, 250}, {0, 250}, {0, 0}, {250, 0}};
         }),
         "visible from its first point"},
        {Quarters({0, 1, 2, 3}), "no piece is movable"},
    };
    for (const auto& [level, fault] : cases) {
        const ProofResult r = ProveLevel(level);
        EXPECT_FALSE(r.solvable) << fault;
        EXPECT_NE(r.why.find(fault), std::string::npos) << fault << " -> " << r.why;
    }
}

}  // namespace
