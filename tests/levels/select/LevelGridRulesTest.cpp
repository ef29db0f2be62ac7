// The level grid's rules: each button's state and tap from the progress record and the award
// interval, and the scroll position of the next level's row.
#include "levels/select/LevelGridRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using levels::LevelButtonSetup;
using S = LeveIndexState;

FinishedDict Finished(int from, int to) {
    FinishedDict d;
    for (int n = from; n <= to; ++n) d.Set(n, 0);
    return d;
}

Game_Data Interval(int a) {
    Game_Data d;
    d.AwardLevelInterval = a;
    return d;
}

// One letter a level: f finished, n next (ToFinished), l locked, a / A award (A playable),
// z / Z last level (Z playable).
std::string Picture(const std::vector<LevelButtonSetup>& setups) {
    std::string out;
    for (const auto& s : setups) {
        switch (s.state) {
            case S::Finished:
                out += s.forceAddListener ? '?' : 'f';
                break;
            case S::ToFinished:
                out += s.forceAddListener ? '?' : 'n';
                break;
            case S::Locked:
                out += s.forceAddListener ? '?' : 'l';
                break;
            case S::Award:
                out += s.forceAddListener ? 'A' : 'a';
                break;
            case S::LastLevel:
                out += s.forceAddListener ? 'Z' : 'z';
                break;
        }
    }
    return out;
}

TEST(LevelGridRules, StatesFollowTheRecordAndTheAwardInterval) {
    struct Case {
        const char* name;
        FinishedDict finished;
        int total, interval;
        std::string picture;
    };
    const Case cases[] = {
        {"fresh", {}, 12, 5, "nlllallllalz"},
        {"the next level is an award level: playable", Finished(1, 4), 12, 5, "ffffAllllalz"},
        {"past the award level", Finished(1, 5), 12, 5, "fffffnlllalz"},
        {"the next level is the last: playable", Finished(1, 11), 12, 5, "fffffffffffZ"},
        {"all finished", Finished(1, 12), 12, 5, "ffffffffffff"},
        {"interval 0: no award levels", {}, 12, 0, "nllllllllllz"},
        {"a negative interval marks the multiples of its size, as the chest does", {}, 6, -2, "nalalz"},
        {"the last level is also an award level: it shows last", {}, 10, 5, "nlllallllz"},
        {"a one-level style", {}, 1, 20, "Z"},
        {"an empty style", {}, 0, 20, ""},
    };
    for (const auto& c : cases) {
        const auto setups = levels::LevelGridStates(c.finished, c.total, Interval(c.interval));
        EXPECT_EQ(Picture(setups), c.picture) << c.name;
    }
}

TEST(LevelGridRules, AFreshStyleOf200WithInterval20) {
    const auto setups = levels::LevelGridStates({}, 200, Interval(20));
    ASSERT_EQ(setups.size(), 200u);
    for (int n = 1; n <= 200; ++n) {
        const LevelButtonSetup& s = setups[static_cast<size_t>(n - 1)];
        const S want = n == 1 ? S::ToFinished : n == 200 ? S::LastLevel : n % 20 == 0 ? S::Award : S::Locked;
        EXPECT_EQ(s.state, want) << "level " << n;
        EXPECT_EQ(levels::IsPlayable(s), n == 1) << "level " << n;
    }
    // Levels 1 to 19 done: 20 is the award level to play now; 199 done: 200 is.
    EXPECT_EQ(levels::LevelButtonStateOf(20, Finished(1, 19), 200, Interval(20)),
              (LevelButtonSetup{S::Award, true}));
    EXPECT_EQ(levels::LevelButtonStateOf(200, Finished(1, 199), 200, Interval(20)),
              (LevelButtonSetup{S::LastLevel, true}));
}

TEST(LevelGridRules, OnlyFinishedLevelsAndTheNextOneArePlayable) {
    FinishedDict some = Finished(1, 7);
    const auto setups = levels::LevelGridStates(some, 40, Interval(4));
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(levels::IsPlayable(setups[static_cast<size_t>(n - 1)]), n <= 8) << "level " << n;
}

TEST(LevelGridRules, ScrollShowsTheNextLevelsRow) {
    struct Case {
        int total, finished;
        float position;
    };
    const Case cases[] = {
        {200, 0, 1},
        {200, 19, 1},                // rows 1 to 4: the top
        {200, 20, 1 - 1.0f / 33},    // row 5
        {200, 52, 1 - 7.0f / 33},    // row 11
        {200, 179, 1 - 32.0f / 33},  // row 36, the last before the bottom margin
        {200, 180, 0},
        {200, 200, 0},           // past it: the bottom
        {45, 20, 1 - 1.0f / 2},  // nine rows: the smallest list that scrolls between
        {20, 19, 1},
        {30, 25, 0},
        {0, 0, 1},  // short lists never divide by zero
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(levels::NextLevelScrollPosition(c.total, c.finished), c.position)
            << c.finished << " of " << c.total;
}

}  // namespace
