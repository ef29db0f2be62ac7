// The start-up check-in against a loopback server: the record it keeps or replaces, what it
// sends in which order, what it tells the bus, the sign-in status and server time it takes, the
// retries after a failure, and that the ads always start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/sync/NetLinkManager.h"
#include "backend/sync/ServerGameData.h"
#include "backend/sync/SignInState.h"
#include "framework/storage/CommonDataManager.h"
#include "tests/backend/BackendTest.h"

namespace {

using tarvolen::ServerGameData;
using tarvolen::SignInState;
using tarvolen::User_Data;
using testsupport::ScriptedReply;
using json = nlohmann::json;

// What reached the bus, in order.
struct BusRecorder : engine::Component {
    // Each message is kept as text with its payload, so one comparison of the whole list checks
    // order and values together. "RefreshGold 120" without the " animated" suffix therefore also
    // proves that the flag arrived as false.
    std::vector<std::string> heard;
    void OnUnlock() { heard.push_back("GetServerUnlockLevel"); }
    void OnUserId() { heard.push_back("OnGetUserId"); }
    void OnGold(int gold, bool animate) {
        heard.push_back("RefreshGold " + std::to_string(gold) + (animate ? " animated" : ""));
    }
    void OnGameData() { heard.push_back("GameDataGet"); }
};

// The group here is 2 while UserInfoReply defaults to 3, so a test can tell which of the two
// replies a stored group came from. GroupID and countryCode are numbers on purpose;
// GroupIdAsTextIsIgnored sends the same fields as text.
const char* kCheckInReply = R"({"code":1,"msg":"ok","data":{
    "appConfig":{"m_nUnlockSign":7,"showBanner":true},
    "user_data":{"UserID":"srv-1","UserName":"Ann","GroupID":2,"countryCode":86},
    "adsConfig":{"video_config":{"net":"a"},"inter_config":[1,2]}}})";

// `uploaded` becomes the record's Last_uploadingTime, the stamp that is weighed against the
// device's record: 1000 here loses to a stored 2000, and the device's gold is then kept.
std::string UserInfoReply(int gold, int64_t uploaded, int group = 3, int nextDay = 0,
                          const char* id = "srv-1") {
    json u = {{"UserID", id},
              {"UserName", "Ann"},
              {"Gold", gold},
              {"isRemoveAD", 0},
              {"Last_uploadingTime", uploaded},
              {"updateAdsStatusTime", 0},
              {"nextDayLogin", nextDay},
              {"group", group}};
    return json{{"code", 1}, {"data", {{"user_data", u}}}}.dump();
}

// Both parameters are json so a case can pass a number, a text or null. A null serverTime leaves
// the key out of the reply altogether instead of sending a null value.
std::string SignReply(const json& code, const json& serverTime) {
    json u = {{"status", 1}, {"signDays", 3}, {"signAdStatus", 0}};
    if (!serverTime.is_null()) u["serverTime"] = serverTime;
    return json{{"code", code}, {"data", {{"user_data", u}}}}.dump();
}

class NetLinkManagerTest : public betest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // GetHooks returns a reference to state that outlives the test, and the lambdas set below
        // capture this fixture. The copy taken here is put back in TearDown, so no later test
        // calls into a destroyed fixture.
        m_savedHooks = NetLinkManager::GetHooks();
        auto& hooks = NetLinkManager::GetHooks();
        // Emptied first, so hooks that are not set below stay unset instead of keeping what was
        // installed before.
        hooks = {};
        hooks.loadingOver = [] { return true; };
        hooks.setFirstLogin = [this](bool first) { firstLogin = first; };
        hooks.groupArrived = [this](int32_t group) { groups.push_back(group); };
        hooks.initAchieveDataFromLocal = [this] { ++localTasks; };
        hooks.newDayTasks = [this] { ++newDayTasks; };
        // Storing the number of messages heard so far answers two questions at once: the size of
        // adsAt is how often the ads started, and each value is when. The recorder is read only
        // when the hook runs, so it may be created after this line.
        hooks.initAds = [this] { adsAt.push_back(recorder->heard.size()); };
        hooks.startDayTimer = [this] { ++dayTimers; };
        recorder = engine::GameObject::Create("recorder")->AddComponent<BusRecorder>();
        Messenger<>::AddListener(MessageDefines::GetServerUnlockLevel, recorder, &BusRecorder::OnUnlock);
        Messenger<>::AddListener(MessageDefines::OnGetUserId, recorder, &BusRecorder::OnUserId);
        Messenger<int, bool>::AddListener(MessageDefines::RefreshGold, recorder, &BusRecorder::OnGold);
        Messenger<>::AddListener(MessageDefines::GameDataGet, recorder, &BusRecorder::OnGameData);
    }
    void TearDown() override {
        // The hooks go back before the base class tears down, so nothing that runs during that
        // teardown can reach this fixture's lambdas.
        NetLinkManager::GetHooks() = m_savedHooks;
        BackendFixture::TearDown();
    }

    void ScriptServer(std::string checkIn, std::string userInfo, std::string sign) {
        // The replies are captured by value because the handler runs on the server's thread long
        // after ScriptServer has returned and its parameters are gone.
        server.SetHandler([=](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (r.path == "/v2/appconfig") return ScriptedReply::Json(checkIn);
            if (r.path == "/v2/userinfo") return ScriptedReply::Json(userInfo);
            if (r.path == "/v2/checkSign") return ScriptedReply::Json(sign);
            if (r.path == "/v2/updateCoin") return ScriptedReply::Json(R"({"code":1})");
            return std::nullopt;
        });
    }

    // Writes the id in two places, the player's record and the common data.
    // AnotherUserIdStartsANewRecordAndMovesTheStoredId relies on both, since the check-in has to
    // report the old id and the sync then has to move it.
    void StoreRecord(const std::string& id, int gold, int64_t uploaded) {
        User_Data u;
        u.UserID = id;
        u.Gold = gold;
        u.Last_uploadingTime = uploaded;
        ServerGameData::Instance()->SetUser(u);
        CommonDataManager::Instance().SetUserID(id);
    }

    // Starts the sync and runs until the sign-in status, the last reply, is in; then nothing more
    // can come.
    void RunSync() {
        // This call sets the start-up sync going, so the server script, any stored record and any
        // stored group have to be in place before RunSync.
        NetLinkManager::Instance();
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        // The paths are printed to show how far the exchange got before it stalled.
        ASSERT_TRUE(TickUntil([] { return SignInState::Current().receiveNetInfo == 1; })) << Paths();
        DeliverEverything();
    }

    std::string Paths() const {
        std::string out;
        for (const auto& r : server.Requests()) out += r.path + " ";
        return out;
    }
    std::vector<std::string> PathList() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(r.path);
        return out;
    }
    // Returns the body of the first request to the path; later ones are not looked at. Without
    // such a request the result is a null json, and indexing that yields null again, so a missing
    // request shows up as a failed comparison and not as a crash.
    json BodyOf(const std::string& path) const {
        for (const auto& r : server.Requests())
            if (r.path == path) return json::parse(r.body);
        return {};
    }

    testsupport::LogCapture log;
    BusRecorder* recorder = nullptr;
    // Optional, so that "the hook never ran" differs from "the hook ran with false"; comparing an
    // empty optional with false fails.
    std::optional<bool> firstLogin;
    std::vector<int32_t> groups;
    int localTasks = 0;
    int newDayTasks = 0;
    int dayTimers = 0;
    std::vector<size_t> adsAt;  // bus messages heard when the ads started

private:
    NetLinkManager::Hooks m_savedHooks;
};

TEST_F(NetLinkManagerTest, FreshInstallTakesTheServersRecordAndStatus) {
    // Nothing is stored on the device, so the server's record with 120 gold is the one to be
    // taken. The last argument sets nextDayLogin to 1, which the daily task check below depends
    // on.
    ScriptServer(kCheckInReply, UserInfoReply(120, 5, 3, 1), SignReply(1, 1767225600000));
    RunSync();

    EXPECT_EQ(firstLogin, true);
    EXPECT_EQ(localTasks, 1) << "the loading had ended: the tasks load at once";
    // The exact list also proves that no /v2/updateCoin was sent: once the server's gold is taken
    // over there is no difference left to report.
    EXPECT_EQ(PathList(), (std::vector<std::string>{"/v2/appconfig", "/v2/userinfo", "/v2/checkSign"}));
    const json sent = BodyOf("/v2/userinfo")["user_data"];
    EXPECT_EQ(sent["UserID"], "srv-1");
    EXPECT_EQ(sent["UserName"], "Ann");
    EXPECT_EQ(sent["Gold"], 0) << "the new record starts with no gold";

    CommonDataManager& common = CommonDataManager::Instance();
    const User_Data user = ServerGameData::Instance()->user();
    EXPECT_EQ(user.Gold, 120);
    // Two groups live side by side: the record's own, 3, comes from the user info reply, and the
    // network group two lines below, 2, comes from the check-in reply.
    EXPECT_EQ(user.group, 3);
    EXPECT_EQ(common.UserID(), "srv-1");
    EXPECT_EQ(common.NetWorkGroupId(), 2);
    EXPECT_EQ(common.UserCountry(), "86");
    // The ad settings are kept as compact JSON text, whether the reply holds an object or an
    // array, so they are compared as strings.
    EXPECT_EQ(common.VideoConfig(), R"({"net":"a"})");
    EXPECT_EQ(common.InterstitlalConfig(), "[1,2]");
    EXPECT_TRUE(common.BannerShow());
    EXPECT_EQ(ServerGameData::Instance()->data().m_nUnlockSign, 7);

    // The first two messages belong to the check-in reply and the last two to the user info reply;
    // the ads start between the pairs, hence the 2 in adsAt.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"GetServerUnlockLevel", "OnGetUserId",
                                                         "RefreshGold 120", "GameDataGet"}));
    EXPECT_EQ(groups, (std::vector<int32_t>{3}));
    EXPECT_EQ(newDayTasks, 1) << "nextDayLogin 1 resets the daily tasks";

    const SignInState& sign = SignInState::Current();
    EXPECT_EQ(sign.currCanSign, 1);
    EXPECT_EQ(sign.allSignCount, 3);
    EXPECT_EQ(sign.currCanAd, 0);
    // The stored time is the reply's 1767225600000 plus a lead of 5000 ms. The day timer is
    // started along with it; in the next test the reply carries no time and the timer stays off.
    EXPECT_EQ(ServerGameData::Instance()->serverTime(), 1767225605000);
    EXPECT_EQ(dayTimers, 1);
    EXPECT_EQ(adsAt, (std::vector<size_t>{2}))
        << "the ads start once, right after the check-in reply's messages";
}

TEST_F(NetLinkManagerTest, NewerLocalRecordSendsOnlyTheGoldDifference) {
    StoreRecord("srv-1", 500, 2000);
    // The server's stamp 1000 is older than the stored 2000, so its 300 gold must not replace the
    // 500. nextDayLogin is 1 here too, yet the daily tasks must stay as they are, because the
    // record that carries it is not taken.
    ScriptServer(kCheckInReply, UserInfoReply(300, 1000, 3, 1), SignReply(1, nullptr));
    RunSync();

    EXPECT_EQ(firstLogin, false);
    // The gold change and the sign-in status leave together; either may reach the server first.
    std::vector<std::string> paths = PathList();
    // Has to be an ASSERT: with fewer than two entries, begin() + 2 in the next line would point
    // past the end.
    ASSERT_EQ(paths.size(), 4u);
    // Only the tail is sorted. The order of the first two requests is fixed and stays under test,
    // while the last two are brought into alphabetical order to make the comparison independent of
    // which arrived first.
    std::sort(paths.begin() + 2, paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/v2/appconfig", "/v2/userinfo", "/v2/checkSign", "/v2/updateCoin"}));
    EXPECT_EQ(BodyOf("/v2/userinfo")["user_data"]["Gold"], 500) << "the stored record went up";
    // Stored 500 minus the server's 300 gives 200: the change is sent, not the total.
    EXPECT_EQ(BodyOf("/v2/updateCoin")["coin_update"][0]["coin"], 200);
    const User_Data user = ServerGameData::Instance()->user();
    EXPECT_EQ(user.Gold, 500) << "the device's record stays";
    EXPECT_GT(user.Last_uploadingTime, 2000) << "the send stamps it";
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"GetServerUnlockLevel", "OnGetUserId",
                                                         "RefreshGold 500", "GameDataGet"}));
    EXPECT_TRUE(groups.empty()) << "the server's record was not taken";
    EXPECT_EQ(newDayTasks, 0);
    EXPECT_EQ(ServerGameData::Instance()->serverTime(), 0) << "no server time in the reply";
    EXPECT_EQ(dayTimers, 0);
    EXPECT_EQ(adsAt.size(), 1u);
}

TEST_F(NetLinkManagerTest, AnotherUserIdStartsANewRecordAndMovesTheStoredId) {
    StoreRecord("old-id", 900, 50);
    // Stored before the sync so that the GroupID 1 of the check-in reply has something to collide
    // with; on a fresh install the reply's group would be taken.
    CommonDataManager::Instance().SetNetWorkGroupId(4);
    ScriptServer(
        R"({"code":1,"data":{"appConfig":{},"user_data":{"UserID":"new-id","UserName":"Bo","GroupID":1}}})",
        UserInfoReply(0, 0, 0, 0, "new-id"), SignReply(1, nullptr));
    RunSync();

    // The "?" default makes a request without a UserID fail with a readable value instead of
    // passing for an empty id.
    EXPECT_EQ(BodyOf("/v2/appconfig").value("UserID", "?"), "old-id")
        << "the check-in says who the device was";
    const json sent = BodyOf("/v2/userinfo")["user_data"];
    EXPECT_EQ(sent["UserID"], "new-id");
    EXPECT_EQ(sent["Gold"], 0);
    EXPECT_EQ(CommonDataManager::Instance().UserID(), "new-id") << "the id follows the record";
    // The sign-in status is asked for after the id has moved, so it must already carry the new
    // one.
    EXPECT_EQ(BodyOf("/v2/checkSign").value("UserID", "?"), "new-id");
    EXPECT_EQ(CommonDataManager::Instance().NetWorkGroupId(), 4) << "a stored group is never overwritten";
    // The 900 gold belonged to the old id and must not travel to the new record.
    EXPECT_EQ(ServerGameData::Instance()->user().Gold, 0);
    EXPECT_EQ(adsAt.size(), 1u);
}

TEST_F(NetLinkManagerTest, GroupIdAsTextIsIgnored) {
    ScriptServer(
        R"({"code":1,"data":{"appConfig":{},"user_data":{"UserID":"u","UserName":"","GroupID":"2","countryCode":"86"}}})",
        UserInfoReply(0, 0, 0, 0, "u"), SignReply(1, nullptr));
    RunSync();
    // -1 is what the group reads as while none is stored. The same values sent as numbers, 2 and
    // 86, are accepted in the fresh install test, so it is the type alone that is refused here.
    EXPECT_EQ(CommonDataManager::Instance().NetWorkGroupId(), -1);
    EXPECT_EQ(CommonDataManager::Instance().UserCountry(), "");
}

TEST_F(NetLinkManagerTest, FailedCheckInStartsTheAdsAndIsRetriedWithGrowingWaits) {
    std::atomic<int> checkIns = 0;  // counted on the server's thread
    server.SetHandler([&](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
        // The && keeps the counter to check-ins, as other paths never reach the increment. The
        // first six get a 500: the one at start-up and five more from the loop below. The seventh
        // falls through to the next line and succeeds.
        if (r.path == "/v2/appconfig" && ++checkIns <= 6) return ScriptedReply::Status(500);
        if (r.path == "/v2/appconfig") return ScriptedReply::Json(kCheckInReply);
        if (r.path == "/v2/userinfo") return ScriptedReply::Json(UserInfoReply(7, 0));
        return ScriptedReply::Json(SignReply(1, nullptr));
    });
    NetLinkManager* sync = NetLinkManager::Instance();
    // A wait above 0 means the failure has been handled on the game's side and the next try is
    // scheduled, so the checks below do not race the reply.
    ASSERT_TRUE(TickUntil([&] { return sync->PendingRetrySeconds() > 0; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the check-in failed"));
    EXPECT_EQ(adsAt, (std::vector<size_t>{0})) << "the ads start on the first failure";
    EXPECT_TRUE(recorder->heard.empty());

    // 30 s, then twice the last wait, at most 5 min; one check-in at a time.
    for (double wait : {30.0, 60.0, 120.0, 240.0, 300.0}) {
        EXPECT_EQ(sync->PendingRetrySeconds(), wait);
        // Read before the clock moves, so that a retry can be recognised by the count having
        // grown.
        const int before = checkIns;
        // Stops half a second short to prove that the wait is not cut; the second advance then
        // lands exactly on it. Tick(0) lets the engine run without adding time of its own.
        clock->Advance(wait - 0.5);
        engine.Tick(0);
        EXPECT_EQ(sync->PendingRetrySeconds(), wait) << "not before " << wait << " s";
        clock->Advance(0.5);
        // Both conditions are needed. The count grows as soon as the server receives the request,
        // while the new wait appears only after the game has handled the failure.
        ASSERT_TRUE(TickUntil([&] { return checkIns > before && sync->PendingRetrySeconds() > 0; }));
    }
    // Doubling would give 480 after 240 and 600 after 300; both are held at 300.
    EXPECT_EQ(sync->PendingRetrySeconds(), 300.0);
    EXPECT_EQ(adsAt.size(), 1u) << "later failures do not start the ads again";
    clock->Advance(300);
    ASSERT_TRUE(TickUntil([] { return SignInState::Current().receiveNetInfo == 1; })) << Paths();
    DeliverEverything();
    EXPECT_EQ(checkIns, 7);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"GetServerUnlockLevel", "OnGetUserId",
                                                         "RefreshGold 7", "GameDataGet"}));
    EXPECT_EQ(adsAt.size(), 2u) << "a check-in that succeeds starts them with the server's configuration";
    // 0 stands for no retry pending, so the success has ended the series.
    EXPECT_EQ(sync->PendingRetrySeconds(), 0);
}

TEST_F(NetLinkManagerTest, CheckInCodeZeroStillStartsTheAds) {
    // The request itself succeeds here; only the code inside the reply is bad. This is a different
    // way into the retry than the status 500 of the test above.
    ScriptServer(R"({"code":0,"msg":"busy"})", "{}", "{}");
    NetLinkManager* sync = NetLinkManager::Instance();
    ASSERT_TRUE(TickUntil([&] { return !adsAt.empty(); }));
    EXPECT_EQ(server.RequestCount(), 1u) << "nothing follows the check-in";
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(sync->PendingRetrySeconds(), 30.0) << "a reply it cannot use is tried again too";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "answered code 0"));
}

// The sign-in status reply: which codes count and which server times are taken.
struct SignCase {
    // Becomes part of the test's name through the generator below, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    json code;
    json serverTime;
    bool accepted;
    int64_t storedTime;  // 0: none set
};

class SignStatusTest : public NetLinkManagerTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignStatusTest, ReplyIsReadAsThePartSays) {
    const SignCase& c = GetParam();
    NetLinkManager* sync = NetLinkManager::Instance();
    engine.Tick(0);
    // Lets the check-in that creating the manager sets off run its course first. The state is then
    // reset, so what is read afterwards comes from the direct call to OnSuccessForSignData.
    DeliverEverything();
    SignInState::Current() = {};
    sync->OnSuccessForSignData(SignReply(c.code, c.serverTime));
    // -1 is the value after the reset and means nothing is known yet; a refused reply must leave
    // it untouched.
    EXPECT_EQ(SignInState::Current().receiveNetInfo, c.accepted ? 1 : -1);
    EXPECT_EQ(SignInState::Current().currCanSign, c.accepted ? 1 : -1);
    EXPECT_EQ(ServerGameData::Instance()->serverTime(), c.storedTime);
    // The warning is expected only if a time was sent and then refused. A reply without a time is
    // silent, as CodeTwoCountsAsSuccess and CodeAsText have it.
    if (c.accepted && c.storedTime == 0 && !c.serverTime.is_null()) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "server time out of range"));
    }
}

// The time cases sit on both edges of the accepted range: 0 is refused and 1 gives 5001, while
// 48282134399999 gives 48282134404999 and one millisecond more is refused. A refused time does not
// spoil the reply; its status still counts.
INSTANTIATE_TEST_SUITE_P(Cases, SignStatusTest,
                         ::testing::Values(SignCase{"CodeOne", 1, 1767225600000, true, 1767225605000},
                                           SignCase{"CodeTwoCountsAsSuccess", 2, nullptr, true, 0},
                                           SignCase{"CodeAsText", "1", nullptr, true, 0},
                                           SignCase{"CodeZeroIgnored", 0, 1767225600000, false, 0},
                                           SignCase{"TimeZeroRejected", 1, 0, true, 0},
                                           SignCase{"TimeOneAccepted", 1, 1, true, 5001},
                                           SignCase{"LastAcceptedTime", 1, 48282134399999, true,
                                                    48282134404999},
                                           SignCase{"Year3500Rejected", 1, 48282134400000, true, 0},
                                           SignCase{"NegativeRejected", 1, -5, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetLinkManagerTest, SignQuestWaitsForAnIdAndAsksOnlyWhileUnknown) {
    // The start-up check-in has to fail, because a successful one would store a user id and the
    // first NetToSignQuest below is meant to find none.
    server.SetDefaultReply(ScriptedReply::Status(500));
    NetLinkManager* sync = NetLinkManager::Instance();
    engine.Tick(0);
    DeliverEverything();
    // Drops the start-up requests so that the final list holds just what the three calls below
    // caused.
    server.ClearRequests();
    sync->NetToSignQuest();
    StoreRecord("u9", 0, 0);
    SignInState::Current().receiveNetInfo = 1;
    sync->NetToSignQuest();
    SignInState::Current().receiveNetInfo = -1;
    sync->NetToSignQuest();
    // Three calls and one request: the first has no id, the second has an id but the status is
    // already known, and the third has an id and an unknown status. Delivering everything
    // afterwards gives a surplus request the chance to show up in the list.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    DeliverEverything();
    EXPECT_EQ(PathList(), (std::vector<std::string>{"/v2/checkSign"}));
}

TEST_F(NetLinkManagerTest, UnreadableStoredRecordFallsBackToTheOneInMemory) {
    // Written as raw text past ServerGameData, since SetUser would produce readable JSON.
    CommonDataManager::Instance().SetUserData("{not json");
    ScriptServer(kCheckInReply, UserInfoReply(40, 0), SignReply(1, nullptr));
    RunSync();
    EXPECT_EQ(firstLogin, false) << "a record is stored, even if unreadable";
    EXPECT_EQ(BodyOf("/v2/userinfo")["user_data"]["UserID"], "srv-1");
    EXPECT_EQ(ServerGameData::Instance()->user().Gold, 40) << "the server's record replaced the broken text";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the stored player record is not readable"));
}

}  // namespace
