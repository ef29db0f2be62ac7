#pragma once
// Makes the shipped jigsaw levels: the 500 x 500 board cut on the 50-unit grid into rectangles
// (the largest part split in turn), some of them cut again along a 45-degree line into a
// triangle and the rest, some neighbouring parts joined into one piece of two polygons, and the
// whole turned or mirrored at random. Every polygon is convex, so it is visible from its first
// point. The pieces wait in the tray in rows, in a random order, as large as the tray allows.
// Piece counts rise through each style and from one style to the next.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/block/jigsaw/rules/JigsawLevelModel.h"

namespace jigsawtools {

inline constexpr int kStyles = 14;
inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 733;
// The tray panel of the page's layout (Window/Jigsaw_Page, Board/Tray), canvas units.
inline constexpr float kTrayWidth = 1040;
inline constexpr float kTrayHeight = 350;

struct LevelPlan {
    int pieces = 4;     // movable and fixed together
    int fixed = 0;      // pieces that start on their place
    int triangles = 0;  // parts cut along a diagonal
    int joined = 0;     // pieces made of two parts
};

// Level `index` (from 0) of style `style` (from 0).
LevelPlan PlanFor(int style, int index);

// One level of the plan. The first level of the first style has exactly four pieces for the lesson.
jigsaw::JigsawLevelModel GenerateLevel(const LevelPlan& plan, engine::Random& random);

// The same text for the same cut, whatever the order of pieces.
std::string LevelKey(const jigsaw::JigsawLevelModel& level);

// The level's resource name: jigsaw_<style>_<level>, both from 1.
std::string ResourceName(int style, int level);

// The command line: [--out DIR] [--seed N]; writes the packages jigsaw_1 to jigsaw_14 and their
// level resources.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace jigsawtools
