// The server game data: the server time lead, the player's record read back from
// the common data on every access, and the game parameters.
#include <gtest/gtest.h>

#include <limits>

#include "backend/sync/ServerGameData.h"
#include "tests/backend/BackendTest.h"

namespace {

using tarvolen::ServerGameData;
using tarvolen::User_Data;

class ServerGameDataTest : public betest::BackendFixture {
protected:
    // Bound once, while the fixture is constructed. A test that destroys the singleton must go
    // through Instance() again afterwards, as the reference does not follow to the new object.
    ServerGameData& sgd = *ServerGameData::Instance();
};

struct TimeListener : engine::Component {
    int calls = 0;
    void OnTime() { ++calls; }
};

TEST_F(ServerGameDataTest, ServerTimeIsStoredFiveSecondsAheadAndAnnounced) {
    EXPECT_EQ(sgd.serverTime(), 0);
    EXPECT_NO_THROW(sgd.SetServerTime(1000)) << "no listener: nothing is broadcast";
    // 1000 plus the lead of 5000 ms.
    EXPECT_EQ(sgd.serverTime(), 6000);

    auto* listener = engine::GameObject::Create("listener")->AddComponent<TimeListener>();
    Messenger<>::AddListener(MessageDefines::OnGetSeverTime, listener, &TimeListener::OnTime);
    sgd.SetServerTime(1767225600000);
    EXPECT_EQ(sgd.serverTime(), 1767225605000);
    // The listener was added after the first SetServerTime, so the single call belongs to the
    // second one.
    EXPECT_EQ(listener->calls, 1);

    // Ten below the maximum leaves no room for the 5000 ms lead, and a plain signed addition would
    // overflow. The result has to stop at the largest value.
    sgd.SetServerTime(std::numeric_limits<int64_t>::max() - 10);
    EXPECT_EQ(sgd.serverTime(), std::numeric_limits<int64_t>::max()) << "saturates instead of wrapping";
}

TEST_F(ServerGameDataTest, RecordIsReadBackFromTheCommonDataEveryTime) {
    EXPECT_EQ(sgd.user().UserID, "") << "a fresh installation has the empty record in memory";

    User_Data u;
    u.UserID = "u1";
    u.UserName = "Ann";
    u.Gold = 50;
    u.Last_uploadingTime = 1767225600123;
    u.group = 3;
    sgd.SetUser(u);
    // Compares the whole text, so it fixes the field names, their order and that zero values are
    // written out as well.
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("/userData"),
        R"({"UserID":"u1","UserName":"Ann","Gold":50,"isRemoveAD":0,"Last_uploadingTime":1767225600123,)"
        R"("updateAdsStatusTime":0,"nextDayLogin":0,"group":3})");

    User_Data copy = sgd.user();
    EXPECT_EQ(copy, u);
    // user() hands out a copy; a change takes effect only through SetUser.
    copy.Gold = 999;  // not written back
    EXPECT_EQ(sgd.user().Gold, 50);

    // Another writer of the common data is seen at the next read.
    engine::PlayerPrefs::SetString("/userData", R"({"UserID":"u2","Gold":7})");
    EXPECT_EQ(sgd.user().UserID, "u2");
    EXPECT_EQ(sgd.user().Gold, 7);
    // The new text has no UserName, and the "Ann" of the earlier record must not show through.
    EXPECT_EQ(sgd.user().UserName, "");
}

TEST_F(ServerGameDataTest, UnreadableStoredRecordKeepsTheTextAndUsesMemory) {
    User_Data u;
    u.UserID = "mem";
    // Puts "mem" into memory. Each case below then replaces the stored text alone, so reading
    // "mem" proves the fallback.
    sgd.SetUser(u);
    const char* unreadable =
        "ServerGameData: the stored player record is not readable; the record in memory is used";
    struct Case {
        const char* stored;
        std::string id;
        int gold;
        const char* logged;
    };
    // Two kinds of damage are kept apart. Text that is not a JSON object falls back to the whole
    // record in memory, hence "mem". An object with bad fields still counts as the record and just
    // those fields read as missing, so the id 42 gives "" and not "mem". 9999999999 does not fit a
    // 32-bit int.
    std::vector<Case> cases = {
        {"{broken", "mem", 0, unreadable},
        {"[1,2,3]", "mem", 0, unreadable},
        {R"({"UserID":42,"Gold":"lots","group":2})", "", 0,
         "User_Data: \"UserID\" has the wrong type"},  // wrong types read as missing
        {R"({"UserID":"x","Gold":9999999999})", "x", 0,
         "User_Data: \"Gold\" has the wrong type"},  // out of range reads as missing
    };
    for (auto& c : cases) {
        // A new capture for every case, so a line logged by an earlier case cannot satisfy this
        // one's check.
        testsupport::LogCapture log;
        engine::PlayerPrefs::SetString("/userData", c.stored);
        User_Data read = sgd.user();
        EXPECT_EQ(read.UserID, c.id) << c.stored;
        EXPECT_EQ(read.Gold, c.gold) << c.stored;
        EXPECT_EQ(engine::PlayerPrefs::GetString("/userData"), c.stored) << "never overwritten by a read";
        EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
    }
}

// A stored record with values out of range reads them as 0 and says so once, however often
// it is read; a record that is no record is logged once too.
TEST_F(ServerGameDataTest, OutOfRangeValuesReadAsZeroAndEachStoredTextIsLoggedOnce) {
    testsupport::LogCapture log;
    engine::PlayerPrefs::SetString("/userData", R"({"UserID":"x","Gold":-100,"group":99})");
    for (int i = 0; i < 3; ++i) {
        const User_Data read = sgd.user();
        // A bad number costs only its own field; the id next to it is kept.
        EXPECT_EQ(read.UserID, "x");
        EXPECT_EQ(read.Gold, 0);
        EXPECT_EQ(read.group, 0);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "out of range (Gold -100 group 99); read as 0"));
    engine::PlayerPrefs::SetString("/userData", "{broken");
    for (int i = 0; i < 3; ++i) sgd.user();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the stored player record is not readable"));
    // Six reads of two different texts give two lines: one warning that names both bad fields, and
    // one error.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ServerGameDataTest, GameParametersAreStoredButNotReadBack) {
    EXPECT_EQ(sgd.data(), Game_Data{});
    Game_Data d;
    // Zero is set on purpose: it has to be written out like any other value, which the check of
    // the stored text confirms.
    d.AwardLevelInterval = 0;
    d.gameTypeOrder = {3, 1};
    sgd.SetData(d);
    EXPECT_EQ(sgd.data(), d);
    auto stored = nlohmann::ordered_json::parse(engine::PlayerPrefs::GetString("/gameData"));
    EXPECT_EQ(stored["AwardLevelInterval"], 0);
    EXPECT_EQ(stored["gameTypeOrder"], nlohmann::ordered_json::array({3, 1}));
    // An ordered_json keeps the keys in the order of the text, so begin() is the first field
    // written.
    EXPECT_EQ(stored.begin().key(), "Gift_Limit");

    // A new run starts from the defaults whatever was stored.
    engine::GameObject::DestroyImmediate(sgd.gameObject());
    // Destroying the object stands in for the end of a run. From here on sgd must not be used,
    // which is why the last check asks Instance() for a new object.
    EXPECT_FALSE(ServerGameData::Exists());
    EXPECT_EQ(ServerGameData::Instance()->data(), Game_Data{});
}

TEST_F(ServerGameDataTest, PublicRecordStartsEmptyAndReadsItsPart) {
    EXPECT_EQ(sgd.upd, tarvolen::UserPublicData{});
    auto upd = tarvolen::UserPublicData::FromJson(nlohmann::ordered_json::parse(
        R"({"todayFisrtLogin":1,"todayCanSign":"1","todayShareGetCoins":1,"extra":5})"));
    EXPECT_EQ(upd.todayFisrtLogin, 1);
    EXPECT_EQ(upd.todayCanSign, 0);
    EXPECT_EQ(upd.todayShareGetCoins, 1);
    EXPECT_EQ(tarvolen::JsonText(upd.ToJson()),
              R"({"todayFisrtLogin":1,"todayVipDailyReward":0,"todayCanSign":0,"todayShareGetCoins":1})");
}

}  // namespace
