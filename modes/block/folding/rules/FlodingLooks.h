#pragma once
// The colour looks of a level: six sprite sets dealt to the six colour groups at every start, so
// the same level can look different each time; and the win animation's state by board size.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "modes/block/folding/rules/FlodingLevelModel.h"

namespace folding {

// One look: the cell sprite, the hint sprite shown on a target asking for the colour, and the
// colour of the burst (red, green, blue, alpha, 0 to 255).
struct RandomSprite {
    std::string_view m_OrigalSprite;
    std::string_view m_TipSprite;
    std::array<uint8_t, 4> m_ParticleColor;
};

inline constexpr std::array<RandomSprite, 6> kLookSets = {{
    {"Sprites/FlodingBlock/RG", "Sprites/FlodingBlock/RG_T", {255, 150, 0, 255}},
    {"Sprites/FlodingBlock/R", "Sprites/FlodingBlock/R_T", {26, 255, 35, 255}},
    {"Sprites/FlodingBlock/G", "Sprites/FlodingBlock/G_T", {228, 69, 255, 255}},
    {"Sprites/FlodingBlock/B", "Sprites/FlodingBlock/B_T", {255, 222, 2, 255}},
    {"Sprites/FlodingBlock/RB", "Sprites/FlodingBlock/RB_T", {253, 64, 149, 255}},
    {"Sprites/FlodingBlock/GB", "Sprites/FlodingBlock/GB_T", {2, 193, 255, 255}},
}};
inline constexpr std::string_view kGraySprite = "Sprites/FlodingBlock/Gray";
inline constexpr std::string_view kNilSprite = "Sprites/FlodingBlock/Nil";

// The set each colour group gets, indexed by colour - 1 ("RG" first). `pick(n)` draws uniformly
// from [0, n). In the lesson "RG" gets the first set; every other group (and "RG" outside the
// lesson) takes one at random from the sets not dealt yet, in the order "RG", "R", "G", "B",
// "RB", "GB".
std::array<int, kGroupCount> DealLooks(bool tutorial, const std::function<int(int)>& pick);

// The win animation's state for a board of `total` cells that are no bricks.
std::string_view WinAnimationState(int total);
inline constexpr int kMaxWinAnimated = 101;  // cells that play it, at most
inline constexpr double kWinAnimationStagger = 0.02;

}  // namespace folding
