/*
 * Checks that a dictionary is copied into parallel key and value lists before saving and rebuilt
 * from them afterwards, through direct calls and through JSON.
 */
#include "framework/singleton/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dict = SerializableDictionary<std::string, int>;

TEST(SerializableDictionaryTest, EmptyDictionaryGivesTwoEmptyLists) {
    Dict d;
    // Leftover entries show that serializing replaces the lists instead of adding to them.
    d.m_Keys = {"stale"};
    d.m_Values = {1};
    d.OnBeforeSerialize();
    EXPECT_TRUE(d.m_Keys.empty());
    EXPECT_TRUE(d.m_Values.empty());
}

TEST(SerializableDictionaryTest, ListsRestoreEveryPairInOrder) {
    Dict d;
    // The keys go in unsorted, so sorting on the way would show up in the lists.
    d.dictionary()["zeta"] = 3;
    d.dictionary()["alpha"] = 1;
    d.dictionary()["mid"] = 2;
    d.OnBeforeSerialize();
    EXPECT_EQ(d.m_Keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d.m_Values, (std::vector<int>{3, 1, 2}));

    nlohmann::json j = d;
    EXPECT_EQ(j.dump(), R"({"m_Keys":["zeta","alpha","mid"],"m_Values":[3,1,2]})");
    Dict back = j.get<Dict>();
    ASSERT_EQ(back.dictionary().size(), 3u);
    auto it = back.dictionary().begin();
    EXPECT_EQ(it->first, "zeta");
    EXPECT_EQ(back.dictionary().at("mid"), 2);
}

TEST(SerializableDictionaryTest, BadListsRaiseAndKeepThePairsBefore) {
    Dict d;
    // "a" and "b" are added, the second "a" throws and "c" is never reached, leaving 2 pairs.
    d.m_Keys = {"a", "b", "a", "c"};
    d.m_Values = {1, 2, 3, 4};
    EXPECT_THROW(d.OnAfterDeserialize(), framework::ArgumentException);
    EXPECT_EQ(d.dictionary().size(), 2u);

    // "x" takes 9, then "y" has no value and throws. A size of 1 also shows that the earlier pairs
    // were cleared first.
    d.m_Keys = {"x", "y"};
    d.m_Values = {9};
    EXPECT_THROW(d.OnAfterDeserialize(), framework::ArgumentOutOfRangeException);
    ASSERT_EQ(d.dictionary().size(), 1u);
    EXPECT_EQ(d.dictionary().at("x"), 9);
}

}  // namespace
