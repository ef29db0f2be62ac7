// Every facade operation over real HTTP: method, route and body byte for byte.
#include <gtest/gtest.h>

#include "backend/api/Client.h"
#include "backend/sync/ServerGameData.h"
#include "engine/net/Reachability.h"
#include "tests/backend/BackendTest.h"

namespace {

using betest::Outcome;
using namespace tarvolen::Network;
using tarvolen::ordered_json;

// Sends each client operation to a loopback server and compares what arrives with literal text.
// The fixture stores a known user and device, the stopped clock fixes the timestamps, and ticking
// the engine brings the reply back to the callbacks. One table covers the routes and bodies; the
// later tests cover refused arguments, the wait for the device id, failures and text conversion.
// This constant and the next hold the common openings of the bodies, without braces, so that each
// case can add its own members.
const std::string kBase =
    R"("GameName":"test_client","client_version":"2.3.4","timestamp":1767225600000,"activityVersion":"",)"
    R"("activitySpVersion":"","UserID":"u-77")";
// Differs from the other opening in naming the client "client_name" and in leaving out the
// activity versions and the user id. Bodies are compared as strings, so the order of members
// counts too.
const std::string kLead = R"("client_name":"test_client","client_version":"2.3.4","timestamp":1767225600000)";

// Adds a signed-in user to the headless backend fixture, since several bodies are built from the
// stored record and not from arguments.
class ClientRoutesTest : public betest::BackendFixture {
protected:
    // The base must run first: it creates the bridge changed below and binds the preference store
    // before a user is saved.
    void SetUp() override {
        BackendFixture::SetUp();
        tarvolen::User_Data u;
        u.UserID = "u-77";
        u.UserName = "Ann";
        u.Gold = 120;
        u.Last_uploadingTime = 5;
        u.group = 2;
        // These values come back in the Quest case, where the user_data object must show gold 120,
        // group 2 and the upload time 5.
        tarvolen::ServerGameData::Instance()->SetUser(u);
        // Without this, Login would wait for an advertising id that the table never supplies. It
        // also explains the null advertise_id in the expected Login body.
        bridge->adIdSupported = false;  // the desktop has no advertising id
    }
};

// Each row holds a deferred call and the request it must cause, so the calls run one at a time
// against a freshly reset server.
TEST_F(ClientRoutesTest, EachOperationSendsItsRouteAndBody) {
    struct Case {
        const char* name;
        std::function<void(Outcome&)> call;
        std::string method, path, query, body;
    };
    // Takes the common output type, so one lambda serves operations with different result types.
    // It keeps a reference to the outcome, which must therefore outlive the reply.
    auto S = [](Outcome& o) { return [&o](const APIOutput& out) { ++o.successes, o.text = out.output; }; };
    auto F = [](Outcome& o) { return Fail(o); };
    std::vector<Case> cases = {
        {"CheckIn", [&](Outcome& o) { Client::CheckIn("u-77", S(o), F(o)); }, "POST", "/v2/appconfig", "",
         "{" + kBase + "}"},
        {"Quest", [&](Outcome& o) { Client::Quest("u-77", S(o), F(o)); }, "POST", "/v2/userinfo", "",
         "{" + kBase +
             R"(,"user_data":{"UserID":"u-77","UserName":"Ann","Gold":120,"isRemoveAD":0,"Last_uploadingTime":5,)"
             R"("updateAdsStatusTime":0,"nextDayLogin":0,"group":2}})"},
        {"SendUserGoldData", [&](Outcome& o) { Client::SendUserGoldData("u-77", -30, S(o), F(o)); }, "POST",
         "/v2/updateCoin", "", "{" + kBase + R"(,"coin_update":[{"coin":-30,"reason":"update ediamond"}]})"},
        {"SignQuest", [&](Outcome& o) { Client::SignQuest("u-77", S(o), F(o)); }, "POST", "/v2/checkSign", "",
         "{" + kBase + "}"},
        {"SendSignFinish", [&](Outcome& o) { Client::SendSignFinish("u-77", 3, S(o), F(o)); }, "POST",
         "/v2/sign", "", "{" + kBase + R"(,"signType":3})"},
        {"PostAppFlyerInfo",
         [&](Outcome& o) {
             // The ordered JSON type keeps members as they were parsed, so af_status must come
             // before n in the body.
             Client::PostAppFlyerInfo("u-77", ordered_json::parse(R"({"af_status":"Organic","n":1})"), S(o),
                                      F(o));
         },
         "POST", "/user/u-77", "",
         "{" + kLead +
             R"(,"appsflyer_info":{"af_status":"Organic","n":1},"action":"update_appsflyer_info",)"
             R"("activityVersion":"","activitySpVersion":""})"},
        {"PostBindSNS", [&](Outcome& o) { Client::PostBindSNS("u-77", "facebook", "tok", S(o), F(o)); },
         "POST", "/user/u-77", "",
         "{" + kBase + R"(,"action":"bind_sns_account","auth_token":"tok","sns_name":"facebook"})"},
        {"Login", [&](Outcome& o) { Client::Login("u-77", S(o), F(o)); }, "POST", "/user/u-77", "",
         "{" + kBase +
             R"(,"action":"sign_in","device_info":{"device_id":"device-123","advertise_id":null,)"
             R"("localizedModel":"","device_model":"Desktop","os_TypeVersion":"1.0","needWuPower":"NO",)"
             R"("platform":"Android","message_name":null},"login_info":{"country_code":"US",)"
             R"("device_id":"device-123","device_model":"Desktop","network_type":"ReachableViaLocalAreaNetwork",)"
             R"("network_config":"","carrier":null,"os_TypeVersion":"1.0"},"user":{"name":"device-123_test_client",)"
             R"("custom_group":"group_1","country_code":"US","timezone":8,"category":null,"media_source":null,)"
             R"("af_channel":null,"campaign_id":null,"ut":null}})"},
        {"PostLocalGroup", [&](Outcome& o) { Client::PostLocalGroup("u-77", S(o), F(o)); }, "POST",
         "/user/u-77", "", "{" + kLead + R"(,"action":"update_user","user":{"custom_group":"group_1"}})"},
        {"PostRename", [&](Outcome& o) { Client::PostRename("u-77", "Bo", S(o), F(o)); }, "POST",
         "/user/u-77", "", "{" + kLead + R"(,"action":"update_user","user":{"user_name":"Bo"}})"},
        {"DiamondUpdate",
         [&](Outcome& o) {
             // The entry carries its own timestamp, 99, which stays apart from the request's
             // timestamp taken from the clock.
             Client::DiamondUpdate("u-77", {{"gift", 5, 99}}, S(o), F(o));
         },
         "POST", "/tbc/user/u-77", "",
         "{" + kBase +
             R"(,"action":"update_diamond_count","change_list":[{"reason":"gift","diamond_count_change":5,)"
             R"("timestamp":99}]})"},
        {"UpdateUserRateUs", [&](Outcome& o) { Client::UpdateUserRateUs("u-77", 1, S(o), F(o)); }, "POST",
         "/tbc/user/upload_user_data/u-77", "", "{" + kLead + R"(,"data":{"rate_us":1}})"},
        {"UpdateUserHasFacebookLogin",
         [&](Outcome& o) { Client::UpdateUserHasFacebookLogin("u-77", 0, S(o), F(o)); }, "POST",
         "/tbc/user/upload_user_data/u-77", "", "{" + kLead + R"(,"data":{"login_facebook":0}})"},
        {"UpdateUserBadgeClothList",
         [&](Outcome& o) { Client::UpdateUserBadgeClothList("u-77", "b1", "c1", S(o), F(o)); }, "POST",
         "/tbc/user/upload_user_data/u-77", "",
         "{" + kLead + R"(,"data":{"user_badge_list":"b1","user_cloth_list":"c1"}})"},
        {"SyncUserInfo", [&](Outcome& o) { Client::SyncUserInfo("u-77", S(o), F(o)); }, "GET",
         "/tbc/user/user_data/u-77", "", ""},
        {"QueryEvent", [&](Outcome& o) { Client::QueryEvent("u-77", S(o), F(o)); }, "GET",
         "/tbc/game_event/event_feeds/u-77", "", ""},
        {"QueryLeaderboard", [&](Outcome& o) { Client::QueryLeaderboard("u-77", "ev 1", S(o), F(o)); }, "GET",
         "/tbc/game_event/leader_board/u-77", "event_id=ev%201", ""},
        {"PostUserScore", [&](Outcome& o) { Client::PostUserScore("u-77", "ev1", 12.5, 3, S(o), F(o)); },
         "POST", "/tbc/game_event/update_score/u-77", "",
         R"({"timestamp":1767225600000,"client_name":"test_client","client_version":"2.3.4","event_id":"ev1",)"
         R"("score_number_part":"12.500","score_unit_part":"3"})"},
        {"ClaimReward", [&](Outcome& o) { Client::ClaimReward("u-77", "ev1", S(o), F(o)); }, "POST",
         "/tbc/game_event/get_leader_board_reward/u-77", "", "{" + kLead + R"(,"event_id":"ev1"})"},
        // Ids with and without a value.
        {"Login without id", [&](Outcome& o) { Client::Login("", S(o), F(o)); }, "POST", "/user/no_user_id",
         "", ""},
        {"empty id", [&](Outcome& o) { Client::PostBindSNS("", "fb", "t", S(o), F(o)); }, "POST", "/user/",
         "", ""},
        {"id with separators", [&](Outcome& o) { Client::PostLocalGroup("a/b?c", S(o), F(o)); }, "POST",
         "/user/a%2Fb%3Fc", "", ""},
    };
    for (auto& c : cases) {
        // Forgets the requests of the previous row, so the count of exactly one below also catches
        // an operation that sends twice.
        server.Reset();
        server.SetDefaultReply(testsupport::ScriptedReply::Json(R"({"code":1})"));
        Outcome o;
        c.call(o);
        // Waits for either callback, so a failed request is reported at once by the success check
        // and not as a timeout.
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.name;
        EXPECT_EQ(o.successes, 1) << c.name;
        EXPECT_EQ(o.text, R"({"code":1})") << c.name;
        ASSERT_EQ(server.RequestCount(), 1u) << c.name;
        auto r = server.Last();
        EXPECT_EQ(r.method, c.method) << c.name;
        // The path is compared in its encoded form. For the id "a/b?c" it must hold %2F and %3F,
        // otherwise the slash would add a path segment and the question mark would begin a query.
        EXPECT_EQ(r.path, c.path) << c.name;
        EXPECT_EQ(r.query, c.query) << c.name;
        // An empty body in a POST row means it is not compared, as in the rows about ids. In a GET
        // row it is a real expectation: nothing may be sent.
        if (!c.body.empty() || c.method == "GET") {
            EXPECT_EQ(r.body, c.body) << c.name;
        }
        EXPECT_EQ(r.Header("Client-Name"), "test_client") << c.name;
    }
}

TEST_F(ClientRoutesTest, GoldUploadStampsTheStoredRecordFirst) {
    // Moves the clock 12345 ms past the fixture's time, so a stamp taken from the old time would
    // show.
    clock->SetUtcMillis(1767225612345);
    // A change of 0 is still sent, and both callbacks may be null.
    Client::SendUserGoldData("u-77", 0, nullptr, nullptr);
    // Read straight after the call with no frame ticked, so the record must be stamped inside the
    // call itself, while its gold stays 120.
    auto stored = tarvolen::ServerGameData::Instance()->user();
    EXPECT_EQ(stored.Last_uploadingTime, 1767225612345);
    EXPECT_EQ(stored.Gold, 120);
    // Waits on the server without ticking, which shows that sending does not depend on engine
    // frames; only the reply does.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    auto body = nlohmann::ordered_json::parse(server.Last().body);
    EXPECT_EQ(body["coin_update"],
              nlohmann::ordered_json::parse(R"([{"coin":0,"reason":"update ediamond"}])"));
    // The body carries the same moment as the stored record.
    EXPECT_EQ(body["timestamp"], 1767225612345);
}

TEST_F(ClientRoutesTest, ChecksThatFailSendNothingAndCallNeither) {
    testsupport::LogCapture log;
    Outcome o;
    auto S = [&](const APIOutput&) { ++o.successes; };
    // Three calls lack an event id, one lacks the new name and one the user id. Each has to stop
    // before a request is made.
    Client::ClaimReward("u-77", "", S, Fail(o));
    Client::PostUserScore("u-77", "", 1, 1, S, Fail(o));
    Client::QueryLeaderboard("u-77", "", S, Fail(o));
    Client::PostRename("u-77", "", S, Fail(o));
    Client::PostRename("", "Bo", S, Fail(o));
    // Has to be read before the next line, which replaces the manager and with it the count.
    EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 0u);
    // Flushes any callback still on its way, so the zero below means that none will come and not
    // that none has come yet.
    DeliverEverything();
    EXPECT_EQ(o.Calls(), 0);
    EXPECT_EQ(server.RequestCount(), 0u);
    // Only the three event operations log this message; the two refused renames do not add to it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EventID is empty"), 3u);
}

TEST_F(ClientRoutesTest, LoginWaitsForTheDeviceFetchAndSendsWithItsId) {
    // Now the bridge holds the question open until the test answers it, unlike in the fixture's
    // setup.
    bridge->adIdSupported = true;
    Outcome o;
    Client::Login(
        "u-77", [&](const LoginAPOutput&) { ++o.successes; }, Fail(o));
    // Gives a premature request several frames in which to appear.
    for (int i = 0; i < 5; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 0u) << "nothing before the fetch ends";
    // Ends the device fetch, which lets the waiting login go out. The id must then be in the body
    // and also in the "fid" header.
    bridge->AnswerAdvertisingId("ad-9", false, "");
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    auto body = nlohmann::ordered_json::parse(server.Last().body);
    EXPECT_EQ(body["device_info"]["advertise_id"], "ad-9");
    EXPECT_EQ(server.Last().Header("fid"), "ad-9");
}

TEST_F(ClientRoutesTest, LoginReadsTheReachabilityByName) {
    // The body must carry the name of the enum value as text, not its number.
    engine::net::Reachability::Set(engine::net::NetworkReachability::ReachableViaCarrierDataNetwork);
    Outcome o;
    Client::Login(
        "u-77", [&](const LoginAPOutput&) { ++o.successes; }, Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    // The setting is shared by the whole process, and the Login row of the table expects the local
    // network, so it is put back. The request has already been recorded by now.
    engine::net::Reachability::Set(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto body = nlohmann::ordered_json::parse(server.Last().body);
    EXPECT_EQ(body["login_info"]["network_type"], "ReachableViaCarrierDataNetwork");
}

TEST_F(ClientRoutesTest, FailuresReachTheCallerUnchanged) {
    // An HTTP error must arrive as one failure, with the status kept as its code and the state
    // Unknown.
    server.SetDefaultReply(testsupport::ScriptedReply::Status(503));
    Outcome o;
    Client::QueryEvent(
        "u-77", [&](const EventUpdateOutput&) { ++o.successes; }, Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.error.state, ErrorState::Unknown);
    EXPECT_EQ(o.error.code, 503);
}

TEST_F(ClientRoutesTest, TextThatIsNotUtf8IsReplacedNotFatal) {
    Outcome o;
    // The bytes FF and FE never occur in valid UTF-8, and the JSON library throws on such text by
    // default when writing it out. Each bad byte must become one replacement character, EF BF BD,
    // so two appear after "Bo".
    EXPECT_NO_THROW(Client::PostRename(
        "u-77", "Bo\xFF\xFE", [&](const UploadPublicInfoOupt&) { ++o.successes; }, Fail(o)));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    auto body = nlohmann::ordered_json::parse(server.Last().body);
    EXPECT_EQ(body["user"]["user_name"], "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ClientRoutesTest, ScoreTextHasThreeDecimals) {
    // Covers padding (12.5), zero, rounding of a negative number, a large value without an
    // exponent, and 2.0005, which is written half way between two results and must give the upper
    // one.
    for (auto [v, want] : std::vector<std::pair<double, std::string>>{
             {12.5, "12.500"}, {0, "0.000"}, {-1.23456, "-1.235"}, {1e6, "1000000.000"}, {2.0005, "2.001"}})
        EXPECT_EQ(FormatThreeDecimals(v), want) << v;
}

}  // namespace
