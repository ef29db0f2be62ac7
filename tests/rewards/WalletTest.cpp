// The gold and hint-item wallets: what is refused, what is written back, sent, broadcast and
// stored. Gold deltas go over real HTTP to the loopback stand-in of the game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include <nlohmann/json.hpp>

#include "analytics/EventLogger.h"
#include "backend/api/Client.h"
#include "backend/sync/ServerGameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "tests/backend/BackendTest.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using engine::LogLevel;
using tarvolen::ServerGameData;

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        // The bus is emptied before the recorder joins it, so listeners left by an earlier test
        // hear nothing and the recorder is not wiped out with them.
        fwtest::ClearBus();
        rwtest::SetPlayer(100);
        EventLogger::Instance().ClearRecorded();
        heard.Listen();
    }
    ~WalletTest() override { EventLogger::Instance().ClearRecorded(); }

    // Cleared once the engine is gone, so the managers leave the bus as they came.
    struct BusGuard {
        // Members are destroyed in reverse order. Being declared ahead of the engine fixture makes
        // this run after the engine is gone, when its managers have already left the bus.
        ~BusGuard() { fwtest::ClearBus(); }
    } bus;
    fwtest::EngineFixture env;
    rwtest::KeptNetwork network;
    rwtest::WalletBroadcasts heard;
    testsupport::LogCapture log;
};

// One gold operation with everything it may touch: its answer, the balance, the broadcasts and the
// server. A refused operation has both lists empty and after equal to start.
struct GoldCase {
    const char* what;
    int start;
    std::function<bool(GoldManager&)> op;  // its answer, or true for the operations without one
    bool done;
    int after;
    // The balance after the change and the animation flag: true for gains and for a refresh, false
    // for spending and clearing.
    std::vector<std::pair<int, bool>> broadcasts;
    std::vector<int> sent;  // the deltas that reach the server
};

void PrintTo(const GoldCase& c, std::ostream* os) {
    *os << c.what;
}

class GoldWalletTest : public WalletTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldWalletTest, ChangesWriteBackSendAndBroadcastAsTheTableSays) {
    const GoldCase& c = GetParam();
    // Replaces the fixture's player of 100 gold, so the wallet starts the operation from the
    // case's own balance.
    rwtest::SetPlayer(c.start);
    EXPECT_EQ(c.op(*GoldManager::Instance()), c.done);
    EXPECT_EQ(GoldManager::Instance()->GetGold(), c.after);
    EXPECT_EQ(heard.gold, c.broadcasts);

    EXPECT_EQ(network.transport->Coins(), c.sent);
    // The overflow case is the one that starts at the top of the int range, where adding 1 cannot
    // fit. It must leave a line in the log as well as refuse.
    if (c.start == INT_MAX) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "overflows; refused"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GoldWalletTest,
    ::testing::Values(
        GoldCase{"add 0 is refused", 100, [](GoldManager& g) { return g.AddGold(0); }, false, 100, {}, {}},
        GoldCase{"add -5 is refused", 100, [](GoldManager& g) { return g.AddGold(-5); }, false, 100, {}, {}},
        GoldCase{"add 5", 100, [](GoldManager& g) { return g.AddGold(5); }, true, 105, {{105, true}}, {5}},
        GoldCase{"add 5 without animation",
                 100,
                 [](GoldManager& g) { return g.AddGoldNoAnimation(5); },
                 true,
                 105,
                 {},
                 {5}},
        GoldCase{"add past the 32-bit range is refused",
                 INT_MAX,
                 [](GoldManager& g) { return g.AddGold(1); },
                 false,
                 INT_MAX,
                 {},
                 {}},
        GoldCase{"take exactly the balance",
                 100,
                 [](GoldManager& g) { return g.TakeOffGold(100); },
                 true,
                 0,
                 {{0, false}},
                 {-100}},
        GoldCase{"take one more than the balance",
                 100,
                 [](GoldManager& g) { return g.TakeOffGold(101); },
                 false,
                 100,
                 {},
                 {}},
        GoldCase{
            "take 0 is refused", 100, [](GoldManager& g) { return g.TakeOffGold(0); }, false, 100, {}, {}},
        GoldCase{"refresh shows the record's balance",
                 100,
                 [](GoldManager& g) {
                     // The operation gives no answer of its own, so the lambda supplies the true
                     // that the table expects.
                     g.RefreshGoldAnimation();
                     return true;
                 },
                 true,
                 100,
                 {{100, true}},
                 {}},
        GoldCase{"clear tells the server nothing",
                 100,
                 [](GoldManager& g) {
                     // The balance falls from 100 to 0 and is broadcast, yet the list of sent
                     // changes stays empty, unlike a spend of the same size.
                     g.ClearGold();
                     return true;
                 },
                 true,
                 0,
                 {{0, false}},
                 {}}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so "add -5 is refused" becomes
        // add__5_is_refused.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WalletTest, AfterClearingTheNextGainSendsOnlyItself) {
    GoldManager::Instance()->ClearGold();
    EXPECT_TRUE(GoldManager::Instance()->AddGold(5));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), 5);
    // The 100 gold that were cleared must not turn up later as part of another change: the next
    // request carries 5, not -95.
    EXPECT_EQ(network.transport->Coins(), std::vector<int>{5});
}

// The deltas over real HTTP, as the game server's loopback stand-in receives them.
class WalletServerTest : public betest::BackendFixture {};

TEST_F(WalletServerTest, TheServerReceivesEachChangeAsASignedDelta) {
    rwtest::SetPlayer(100);
    auto* gold = GoldManager::Instance();
    EXPECT_TRUE(gold->AddGold(5));
    EXPECT_TRUE(gold->TakeOffGold(3));
    gold->ClearGold();
    EXPECT_TRUE(gold->AddGoldNoAnimation(2));
    // Four operations, but clearing sends no request, so three are waited for. They travel over
    // HTTP, which is why the test ticks until they arrive.
    ASSERT_TRUE(TickUntil([&] { return server.RequestCount() >= 3; }));
    DeliverEverything();
    std::vector<int> coins;
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/v2/updateCoin");
        auto body = nlohmann::json::parse(r.body);
        EXPECT_EQ(body["UserID"], "u-77");
        // Each change travels in a request of its own, not gathered into one list.
        ASSERT_EQ(body["coin_update"].size(), 1u);
        EXPECT_EQ(body["coin_update"][0]["reason"], "update ediamond");
        coins.push_back(body["coin_update"][0]["coin"].get<int>());
    }
    // Sent one by one, so they may come in any order.
    std::sort(coins.begin(), coins.end());
    EXPECT_EQ(coins, (std::vector<int>{-3, 2, 5}));
}

TEST_F(WalletTest, TheRecordIsWrittenBackBeforeTheRequestStampsIt) {
    EXPECT_TRUE(GoldManager::Instance()->AddGold(5));
    // The request stamps the stored record; the wallet's write must not undo that, nor the
    // stamp undo the new balance.
    const tarvolen::User_Data u = ServerGameData::Instance()->user();
    // Checks both halves in one record: the new balance, 100 + 5, and the time the request put
    // there.
    EXPECT_EQ(u.Gold, 105);
    EXPECT_EQ(u.Last_uploadingTime, 1767225600000);
    // The user data kept as text must hold the new balance too, not just the record in memory.
    EXPECT_NE(CommonDataManager::Instance().UserData().find("\"Gold\":105"), std::string::npos);
}

TEST_F(WalletTest, WithoutAPanelListeningAChangeStillCompletes) {
    // This takes away the fixture's own recorder as well, so both broadcasts go out with nobody
    // listening.
    MessengerInternal::RemoveAllListener(MessageDefines::RefreshGold);
    MessengerInternal::RemoveAllListener(MessageDefines::RefreshItem);
    EXPECT_TRUE(GoldManager::Instance()->AddGold(5));
    EXPECT_TRUE(GoldManager::Instance()->TakeOffGold(5));
    GoldManager::Instance()->RefreshGoldAnimation();
    EXPECT_TRUE(ItemManager::Instance()->AddItem(2));
    EXPECT_TRUE(ItemManager::Instance()->TakeOffItem(1));
    // Only the two gold changes reach the server. The refresh and the item changes send no coin
    // entry.
    EXPECT_EQ(network.transport->Coins(), (std::vector<int>{5, -5}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---------------------------------------------------------------- hint items

class ItemWalletTest : public WalletTest {
protected:
    // Sounds are loaded so that the hint sound has a clip to be counted by. The game type is set
    // because the spending event names the game, connect_line here.
    ItemWalletTest() {
        AudioManager::Instance()->LoadAudio();
        LevelStyleManager::Instance()->gameType = GameType::LineGame;
    }
    ItemManager& items() { return *ItemManager::Instance(); }
};

TEST_F(ItemWalletTest, AFreshInstallHoldsNoItemsAndStoresNothingUntilAChange) {
    EXPECT_EQ(items().GetItemCount(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("item"));
    EXPECT_TRUE(items().AddItem(3));
    // Adding is what creates the key. The text is compared as a whole, so the stored form is fixed
    // along with the count.
    EXPECT_EQ(engine::PlayerPrefs::GetString("item"), R"({"item":3})");
    // Flushed at once: a second store opened on the same folder reads it.
    engine::PrefStore reopened(env.prefsDir.Path());
    EXPECT_EQ(reopened.GetString("item"), R"({"item":3})");
    EXPECT_EQ(heard.items, std::vector<int>{3});
}

TEST_F(ItemWalletTest, EachOperationChangesStoresAndBroadcastsAsTheTableSays) {
    struct Case {
        const char* what;
        int start;
        // Operations without an answer use the comma operator to run first and then yield true.
        std::function<bool(ItemManager&)> op;
        bool done;
        int after;
        std::vector<int> broadcasts;
    };
    const Case cases[] = {
        {"add 0", 2, [](ItemManager& m) { return m.AddItem(0); }, false, 2, {}},
        {"add -1", 2, [](ItemManager& m) { return m.AddItem(-1); }, false, 2, {}},
        {"add 2", 2, [](ItemManager& m) { return m.AddItem(2); }, true, 4, {4}},
        {"add 2 without animation", 2, [](ItemManager& m) { return m.AddItemNoAnimation(2); }, true, 4, {}},
        {"add past the 32-bit range",
         INT_MAX,
         [](ItemManager& m) { return m.AddItem(1); },
         false,
         INT_MAX,
         {}},
        {"clear", 2, [](ItemManager& m) { return m.ClearItem(), true; }, true, 0, {0}},
        {"refresh", 2, [](ItemManager& m) { return m.RefreshItemShow(), true; }, true, 2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the count directly in the model, past the wallet's own operations, so that setting
        // up a case neither stores nor broadcasts.
        items().itemModel.item = c.start;
        // A marker that the wallet would not write itself: if it is still there after the
        // operation, nothing was stored.
        engine::PlayerPrefs::SetString("item", "unchanged");
        heard.items.clear();
        EXPECT_EQ(c.op(items()), c.done);
        EXPECT_EQ(items().GetItemCount(), c.after);
        EXPECT_EQ(heard.items, c.broadcasts);
        // Success alone does not mean a store. A refresh succeeds and broadcasts but leaves 2 at
        // 2, so the marker must survive; clearing goes from 2 to 0 and must write {"item":0}.
        const bool changed = c.done && c.after != c.start;
        EXPECT_EQ(engine::PlayerPrefs::GetString("item"),
                  changed ? R"({"item":)" + std::to_string(c.after) + "}" : "unchanged");
    }
    // One check after the loop is enough, since a single case goes past the int range.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hint items overflows; refused"));
}

TEST_F(ItemWalletTest, SpendingPlaysTheHintSoundStoresBroadcastsAndLogsProps) {
    // Added without animation, so the one broadcast heard below comes from the spending.
    items().AddItemNoAnimation(2);
    EXPECT_TRUE(items().TakeOffItem(1));
    EXPECT_EQ(items().GetItemCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("item"), R"({"item":1})");
    EXPECT_EQ(heard.items, std::vector<int>{1});
    EXPECT_EQ(rwtest::Played(env.engine, AudioType::LineTip), 1);
    EXPECT_EQ(rwtest::Events(), std::vector<std::string>{"props action connect_line"});
}

TEST_F(ItemWalletTest, SpendingMoreThanHeldChangesNothingAndIsSilent) {
    // The wallet is still empty here: 1 is more than it holds, and 0 and -1 are no amounts to
    // spend.
    for (int take : {1, 0, -1}) {
        EXPECT_FALSE(items().TakeOffItem(take));
    }
    items().AddItemNoAnimation(1);
    // Now there is something to take, but 2 is more than the 1 held. The spend is refused whole,
    // not cut down to what is there.
    EXPECT_FALSE(items().TakeOffItem(2));
    EXPECT_EQ(items().GetItemCount(), 1);
    // The sound, the event and the broadcast belong to a spend that went through, so a refusal
    // must come before all three.
    EXPECT_EQ(rwtest::Played(env.engine, AudioType::LineTip), 0);
    EXPECT_TRUE(rwtest::Events().empty());
    EXPECT_TRUE(heard.items.empty());
}

TEST(ItemWalletStore, AnUnreadableStoredWalletReadsAsNoItemsWithALine) {
    // Three ways to be unreadable: text that is no JSON, a count of the wrong type, and a list
    // where an object is expected.
    for (const char* stored : {"{not json", R"({"item":"three"})", "[3]"}) {
        SCOPED_TRACE(stored);
        // A new engine for each pass, so the wallet is made again and reads this pass's text
        // instead of keeping the last one.
        fwtest::EngineFixture env;
        testsupport::LogCapture log;
        // Has to be stored before the first call to Instance, because the wallet reads it when it
        // is made.
        engine::PlayerPrefs::SetString("item", stored);
        EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the stored hint items are unreadable"));
        // Kept as it was until the first change.
        EXPECT_EQ(engine::PlayerPrefs::GetString("item"), stored);
    }
}

TEST(ItemWalletStore, AStoredWalletIsReadWhenTheWalletIsMade) {
    fwtest::EngineFixture env;
    engine::PlayerPrefs::SetString("item", R"({"item":7})");
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 7);
}

}  // namespace
