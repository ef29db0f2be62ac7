// The level box's weighted table and the reward item catalogue, from good and broken assets.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "rewards/RewardItemsInfo.h"
#include "rewards/RewardProbabilityModel.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;

class RewardTablesTest : public ::testing::Test {
protected:
    // Tables are looked up under this root, so it has to point at the fixtures before a test body
    // loads one.
    RewardTablesTest() {
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/rewards");
    }
    ~RewardTablesTest() override { engine::Resources::SetRoot(""); }
    testsupport::LogCapture log;
};

TEST_F(RewardTablesTest, UnusableWeightsAreLeftOutWithALineAndTheRestKeepTheirOrder) {
    auto model = RewardProbabilityModel::Load();
    // A weight of 0 is usable and stays: hit_2 is kept between the two gold entries, while the
    // three names below are dropped.
    EXPECT_EQ(model.rewardConfig,
              (std::vector<std::pair<std::string, int32_t>>{{"gold_5", 3}, {"hit_2", 0}, {"gold_3", 2}}));
    for (const char* left : {"\"hit_1\"", "\"gold_9\"", "\"gold_7\""})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("the weight of ") + left)) << left;
}

TEST_F(RewardTablesTest, TheDrawWalksTheWeightsInOrder) {
    RewardProbabilityModel model;
    model.rewardConfig = {{"gold_5", 3}, {"hit_2", 0}, {"gold_3", 2}};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        // The copy has the same state as the original, so drawing from it first foretells the
        // number ChooseReward will get.
        engine::Random probe = random;
        // The weights add up to 3 + 0 + 2 = 5. An r of 0 to 2 lands in gold_5; 3 and up walks past
        // the empty hit_2 slot into gold_3.
        const int r = probe.Range(0, 5);
        EXPECT_EQ(model.ChooseReward(random), r < 3 ? "gold_5" : "gold_3") << "r = " << r;
    }
}

TEST_F(RewardTablesTest, NoTableOrNoWeightDrawsNothing) {
    engine::Random random(1);
    EXPECT_EQ(RewardProbabilityModel{}.ChooseReward(random), "");
    RewardProbabilityModel zero;
    zero.rewardConfig = {{"gold_5", 0}, {"hit_1", 0}};
    EXPECT_EQ(zero.ChooseReward(random), "");
    EXPECT_TRUE(RewardProbabilityModel::Load("Json/Missing").rewardConfig.empty());
    // A missing table is silent and an unparsable one is an error, so the count has to be read
    // before NotJson is loaded.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(RewardProbabilityModel::Load("Json/NotJson").rewardConfig.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level-box rewards"));
}

TEST_F(RewardTablesTest, TheCatalogueKeepsTheReadableItems) {
    auto items = RewardItems::Load("Json/RewardItemsConfig");
    ASSERT_NE(items.GetItemModel("gold_30_discspinning"), nullptr);
    EXPECT_EQ(items.GetItemModel("gold_30_discspinning")->text, "x30");
    EXPECT_EQ(items.GetItemModel("gold_30_discspinning")->type, RewardItemType::gold);
    EXPECT_EQ(items.GetItemModel("broken"), nullptr);
    EXPECT_EQ(items.GetItemModel("not_an_object"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "item \"broken\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "item \"not_an_object\""));
    // Drops the errors of the two bad items, which would otherwise break the zero count below.
    log.Clear();
    EXPECT_TRUE(RewardItems::Load("Json/Missing").itemDict.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A plain test without the fixture, so the root is not switched to the broken tables. The log
// capture starts before the first load, so an error line from either table is counted.
TEST(RewardTablesShipped, TheShippedTablesReadWithoutALine) {
    testsupport::LogCapture log;
    auto model = RewardProbabilityModel::Load();
    EXPECT_FALSE(model.rewardConfig.empty());
    for (const auto& [reward, weight] : model.rewardConfig)
        EXPECT_NE(GetRewardInfo(reward).type, RewardItemType::None);
    auto items = RewardItems::Load(RewardItemsInfo::ITEMS_CONFIGMODEL);
    EXPECT_EQ(items.itemDict.size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
