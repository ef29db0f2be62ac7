// A level file's parse result and the bounded undo history.
#include <gtest/gtest.h>

#include <string>

#include "modes/common/LevelFile.h"
#include "modes/common/MoveHistory.h"

namespace {

TEST(LevelFileTest, ARefusedLevelKeepsItsNumberButCanNeverBeFound) {
    modes::LevelFile<std::string> file;
    file.Add("one");
    // The refused level still takes number 2, so "three" stays at number 3 and Find(2) gives null
    // instead of sliding on to the next level.
    file.AddRefused("f: level 2: no grid");
    file.Add("three");
    EXPECT_EQ(file.Count(), 3);
    ASSERT_NE(file.Find(1), nullptr);
    EXPECT_EQ(*file.Find(1), "one");
    EXPECT_EQ(file.Find(2), nullptr);
    EXPECT_EQ(*file.Find(3), "three");
    // Numbers start at 1: 0 and -1 lie below the range and 4 is one past the count.
    for (int n : {0, -1, 4}) EXPECT_EQ(file.Find(n), nullptr) << n;
    EXPECT_TRUE(file.complete);
    // A refusal leaves complete true, while Stop clears it. Both add their text to errors in call
    // order.
    file.Stop("f: level 4: not a level");
    EXPECT_FALSE(file.complete);
    EXPECT_EQ(file.Count(), 3) << "the level that stopped the read is not counted";
    EXPECT_EQ(file.errors, (std::vector<std::string>{"f: level 2: no grid", "f: level 4: not a level"}));
}

TEST(MoveHistoryTest, HoldsTheMostRecentStepsUpToItsCapacity) {
    modes::MoveHistory<int> history(3);
    EXPECT_FALSE(history.Pop());
    // Five pushes into room for three drop the oldest, 1 and 2, so the pops give 5, 4, 3.
    for (int step = 1; step <= 5; ++step) history.Push(step);
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(*history.Last(), 5);
    EXPECT_EQ(history.Pop(), 5);
    EXPECT_EQ(history.Pop(), 4);
    EXPECT_EQ(history.Pop(), 3);
    EXPECT_FALSE(history.Pop()) << "1 and 2 were forgotten when the history was full";
    EXPECT_TRUE(history.Empty());

    // With no room at all a push is simply lost.
    modes::MoveHistory<int> none(0);
    none.Push(1);
    EXPECT_TRUE(none.Empty());
}

}  // namespace
