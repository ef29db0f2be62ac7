// The home list's order and scroll step as functions over a list of game types.
#include "levels/home/HomeOrder.h"

#include <gtest/gtest.h>

namespace {

using levels::home::HomeList;
using G = GameType;

// The numbers are the raw values of GameType, cast without a check, so an order can be read at a
// glance. The cases depend on 0 being the placeholder, 1 LineGame, 2 FillGame, 6 the hexagon
// (SixFillGame), 7 Jigsaw and 9 RollBall.
HomeList L(std::initializer_list<int> numbers) {
    HomeList list;
    for (int n : numbers) list.push_back(static_cast<G>(n));
    return list;
}

// The hexagon stands fifth here, so a result that leads with 6 shows that it was moved and not
// just left in place.
const HomeList kLayout = L({1, 2, 3, 4, 6, 5, 7, 8, 9});

struct ServerCase {
    const char* what;
    HomeList list;
    std::vector<int> order;
    HomeList expected;
};

// In the first case 4, 5, 7, 8 and 9 are unlisted and keep their relative order, 1, 2 and 3 follow
// in the order the server gave, and 6 is taken out of that tail and put in front.
TEST(HomeOrder, ServerOrderPutsListedTypesBehindTheOthersAndTheHexagonFirst) {
    const ServerCase cases[] = {
        {"the server's example", kLayout, {1, 2, 6, 3}, L({6, 4, 5, 7, 8, 9, 1, 2, 3})},
        {"empty order keeps the layout", kLayout, {}, kLayout},
        {"numbers without a button are skipped", L({1, 2, 3}), {42, 0, -1, 9, 2}, L({1, 3, 2})},
        {"the placeholder is never moved by a 0", L({1, 0, 2}), {0}, L({1, 0, 2})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levels::home::ApplyServerOrder(c.list, c.order), c.expected) << c.what;
}

struct LastCase {
    const char* what;
    HomeList list;
    std::optional<G> last;
    HomeList expected;
};

// The list being reordered and the layout that is walked are separate arguments, so the outcome
// must not depend on which of the two buttons the walk reaches first. Without a record even the
// hexagon stays where it was: 3, 6, 1 is unchanged.
TEST(HomeOrder, LastPlayedFollowsTheHexagon) {
    const HomeList ordered = L({6, 4, 5, 7, 8, 9, 1, 2, 3});
    const LastCase cases[] = {
        {"jigsaw right after the hexagon", ordered, G::Jigsaw, L({6, 7, 4, 5, 8, 9, 1, 2, 3})},
        {"the hexagon itself stays first", ordered, G::SixFillGame, ordered},
        {"no record moves nothing", L({3, 6, 1}), std::nullopt, L({3, 6, 1})},
        // The walk meets the record's button before the hexagon: the hexagon still ends first.
        {"met before the hexagon", L({1, 2, 3, 4, 6, 5, 7, 8, 9}), G::FillGame,
         L({6, 2, 1, 3, 4, 5, 7, 8, 9})},
        {"met after the hexagon", L({1, 2, 3, 4, 6, 5, 7, 8, 9}), G::RollBall,
         L({6, 9, 1, 2, 3, 4, 5, 7, 8})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levels::home::ApplyLastPlayed(c.list, kLayout, c.last), c.expected) << c.what;
}

TEST(HomeOrder, LockedTypesGoLastButALockedHexagonLeadsAndThePlaceholderEnds) {
    // Builds the "is unlocked" predicate, true for a type that is not named. The captured
    // initializer_list does not own its elements, so call the predicate within the expression that
    // creates it; stored in a variable, it would read an array that is gone.
    auto locked = [](std::initializer_list<G> types) {
        return [types](G t) { return std::find(types.begin(), types.end(), t) == types.end(); };
    };
    const HomeList list = L({6, 0, 1, 2, 3});
    const HomeList walk = L({1, 2, 3, 6, 0});
    EXPECT_EQ(levels::home::ApplyUnlockStates(list, walk, locked({})), L({6, 1, 2, 3, 0}));
    // Type 1 drops behind the unlocked 2 and 3 but stays ahead of the placeholder.
    EXPECT_EQ(levels::home::ApplyUnlockStates(list, walk, locked({G::LineGame})), L({6, 2, 3, 1, 0}));
    EXPECT_EQ(levels::home::ApplyUnlockStates(L({1, 2, 6, 0}), L({1, 2, 6, 0}), locked({G::SixFillGame})),
              L({6, 1, 2, 0}));
}

TEST(HomeOrder, ScrollStepBringsTheButtonIntoViewAndAFittingListScrollsNowhere) {
    struct Case {
        float content, view, y;
        std::optional<float> expected;
    };
    // The expected values fit 1 - (-y - view / 2) / (content - view), where 1 is the top. At y =
    // -100 that gives 1.4 and at y = -5000 it gives -3.5, hence the two clamped results.
    const Case cases[] = {
        {2000, 1000, -1000, 0.5f},         // (1000 - 500) / 1000
        {2000, 1000, -100, 1.0f},          // near the top: clamped to the top
        {2000, 1000, -5000, 0.0f},         // past the end: clamped to the bottom
        {1000, 1000, -500, std::nullopt},  // fits exactly: H is 0
        {800, 1000, -500, std::nullopt},   // shorter than its view
    };
    for (const auto& c : cases) {
        auto got = levels::home::ScrollPositionFor(c.content, c.view, c.y);
        // Must stop the test on a mismatch, because the comparison below dereferences both
        // optionals.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.content << " " << c.y;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected) << c.content << " " << c.y;
        }
    }
}

}  // namespace
