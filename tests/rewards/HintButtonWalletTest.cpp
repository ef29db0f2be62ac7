// The hint button on the real wallet, as the rewards' register function wires it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/widgets/TipItemController.h"
#include "rewards/ItemManager.h"
#include "tests/rewards/RewardsTest.h"

namespace {

TEST(HintButtonWallet, TheButtonShowsTheWalletAndTurnsToBuyWhenTheLastItemIsSpent) {
    rwtest::RewardsEnv r;
    ItemManager::Instance()->AddItem(1);

    auto* go = r.driver().AddImage("Hint");
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* label = r.driver().Add("Num", {0, 0}, {100, 100}, go)->AddComponent<engine::Text>();
    auto* tip = go->AddComponent<TipItemController>();
    tip->tipButton = button;
    tip->numText = label;
    go->SetActive(true);
    EXPECT_EQ(label->text(), "1 x");

    // A board answers the hint by spending the item.
    Messenger<>::AddListener(MessageDefines::OnUseTipItem,
                             Messenger<>::Callback::Bind([] { ItemManager::Instance()->TakeOffItem(1); }));
    EXPECT_TRUE(r.driver().Tap("Hint"));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 0);
    EXPECT_EQ(label->text(), "Buy");
}

}  // namespace
