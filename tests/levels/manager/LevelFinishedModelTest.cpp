// The progress record: its stored form, its order, and texts that are not a record.
#include "levels/manager/LevelFinishedModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the progress record between its JSON text, two parallel lists of levels and values, and
// the ordered dictionary used in play. TryFromJson reports why a text is refused, while FromJson
// turns the same text into an empty record. Entries() copies the dictionary into pairs so that
// order is compared along with content.
std::vector<std::pair<int, int>> Entries(const FinishedDict& d) {
    return {d.begin(), d.end()};
}

TEST(LevelFinishedModel, KeepsTheStoredOrderThroughARoundTrip) {
    auto m = LevelFinishedModel::FromJson(R"({"m_keys":[2,1],"m_values":[0,0]})");
    EXPECT_EQ(Entries(m.finishedDict), (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}}));
    m.finishedDict.Set(7, 14);
    m.finishedDict.Set(2, 5);  // an update keeps its place
    EXPECT_EQ(m.ToJson(), R"({"m_keys":[2,1,7],"m_values":[5,0,14]})");
    // The list is looked at after ToJson: it now holds 7, which was set only in the dictionary.
    EXPECT_EQ(m.m_keys, (std::vector<int32_t>{2, 1, 7}));
}

TEST(LevelFinishedModel, EmptyTextIsANewRecord) {
    std::string error;
    auto m = LevelFinishedModel::TryFromJson("", error);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->finishedDict.Count(), 0);
    EXPECT_EQ(m->ToJson(), R"({"m_keys":[],"m_values":[]})");
}

TEST(LevelFinishedModel, LaterPairOfARepeatedLevelWinsInTheFirstPlace) {
    auto m = LevelFinishedModel::FromJson(R"({"m_keys":[3,4,3],"m_values":[9,0,7]})");
    // Level 3 comes first with 9 and again with 7: it keeps its place ahead of 4 and takes the
    // later value.
    EXPECT_EQ(Entries(m.finishedDict), (std::vector<std::pair<int, int>>{{3, 7}, {4, 0}}));
}

TEST(LevelFinishedModel, TextsThatAreNotARecordAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 4294967296 is 2 to the power of 32, so cutting it to 32 bits would pass it off as level 0. A
    // missing list counts as one with no entries, which is why the last case fails on the lengths.
    const Case cases[] = {
        {"{\"m_keys\":[1,2", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"m_keys":[1,2],"m_values":[0]})", "m_keys has 2 entries but m_values 1"},
        {R"({"m_keys":[1],"m_values":"0"})", "\"m_values\" is not a list"},
        {R"({"m_keys":[1.5],"m_values":[0]})", "not a 32-bit integer"},
        {R"({"m_keys":[4294967296],"m_values":[0]})", "not a 32-bit integer"},
        {R"({"m_keys":[1]})", "m_keys has 1 entries but m_values 0"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFinishedModel::TryFromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        // The plain reader gives an empty record for them.
        EXPECT_EQ(LevelFinishedModel::FromJson(c.text).finishedDict.Count(), 0) << c.text;
    }
}

TEST(LevelFinishedModel, UnknownMembersAreIgnored) {
    auto m = LevelFinishedModel::FromJson(R"({"m_values":[0],"extra":true,"m_keys":[5]})");
    // A stored 0 must differ from no entry: level 5 gives 0, level 6 gives nothing. The values
    // also stand before the keys here, so member order does not matter.
    EXPECT_EQ(m.finishedDict.TryGetValue(5), 0);
    EXPECT_FALSE(m.finishedDict.TryGetValue(6));
}

}  // namespace
