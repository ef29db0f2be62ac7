// The in-house kit against a loopback server: the request layer's outcomes and tags, the
// persisted queues (batches of four, re-queue on failure, restarts, the bound, incremental
// writes) and the reply that says records failed.
#include <set>

#include "analytics/QuonRillBeamCustomEventTrack.h"
#include "analytics/QuonRillBeamQueue.h"
#include "analytics/QuonRillBeamRequest.h"
#include "analytics/QuonRillBeamTime.h"
#include "analytics/QuonRillBeamTrack.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/storage/CommonDataManager.h"
#include "tests/analytics/KitTest.h"

namespace {

using namespace QuonRillBeamNetwork;
using engine::LogLevel;
using kittest::kAdRoute;
using kittest::kCustomRoute;
using kittest::ordered_json;
using testsupport::ScriptedReply;

// Both tracks are configured with this one identity. The country code and the version repeat what
// the fixture gives the device bridge and AppInfo.
QuonRillBeamConfigModel Identity() {
    QuonRillBeamConfigModel m;
    m.app_name = "kit_client";
    m.app_version = "2.3.4";
    m.user_id = "u-7";
    m.country_code = "DE";
    return m;
}

// The fixture is built anew for each test, with empty preference and asset folders, so a queue
// holds just what the test put there. A test that needs records to survive calls Restart(), which
// keeps the preference folder.
class KitUploadTest : public kittest::KitFixture {
protected:
    // With the default trigger of 1 a tracked event is sent at once. A trigger of 100 holds the
    // records in the queue until SubmitAllIncomeEvents(). After Restart() the track has to be
    // fetched and configured again, because the engine it ran on is gone.
    QuonRillBeamCustomEventTrack* CustomTrack(size_t trigger = 1) {
        auto* track = QuonRillBeamCustomEventTrack::Instance();
        track->Config(Identity());
        track->income_event_request_trigger_count = trigger;
        return track;
    }
    static std::vector<std::string> Values(const std::deque<QuonRillBeamCustomModel>& queue) {
        std::vector<std::string> out;
        for (const auto& r : queue) out.push_back(r.values);
        return out;
    }
    // Several batches can be in flight together, so their arrival order is not fixed and the
    // values are compared unordered. A multiset still keeps duplicates, so a record delivered
    // twice makes the comparison fail.
    std::multiset<std::string> ReceivedValues(const std::string& route) const {
        std::multiset<std::string> out;
        for (const auto& r : Received(route)) out.insert(r.value("values", ""));
        return out;
    }
};

TEST_F(KitUploadTest, NineRecordsOfflineComeBackAsOnePlusEightAndAllGoOutOnceTheServerReturns) {
    server.Stop();
    auto* track = CustomTrack(/*trigger=*/100);
    for (int i = 1; i <= 9; ++i) track->TrackCustomEvent("e", "action", "v" + std::to_string(i), "");
    track->SubmitAllIncomeEvents();
    // Nine records give two full batches of four, v1 to v4 and v5 to v8, and leave v9 alone. A
    // later call that finds just one record does send it, as the last round below shows.
    EXPECT_EQ(Values(track->QueuedRecords()), std::vector<std::string>{"v9"}) << "two batches out, one stays";
    ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
    // Both batches failed: the eight are behind the one that stayed, each batch in its order.
    const auto queued = Values(track->QueuedRecords());
    ASSERT_EQ(queued.size(), 9u);
    EXPECT_EQ(queued[0], "v9");
    const std::vector<std::string> firstBatch{"v1", "v2", "v3", "v4"}, secondBatch{"v5", "v6", "v7", "v8"};
    // Position 0 is v9, positions 1 to 4 are the batch that failed first and 5 to 8 the one that
    // failed second.
    const std::vector<std::string> a(queued.begin() + 1, queued.begin() + 5),
        b(queued.begin() + 5, queued.end());
    // Either request may fail first, so both orders of the batches are accepted, but a batch whose
    // own records were shuffled or mixed with the other's is not.
    EXPECT_TRUE((a == firstBatch && b == secondBatch) || (a == secondBatch && b == firstBatch));

    // The port has to be the same one, since the kit configuration asset was written with the
    // server's address before the test began.
    ASSERT_EQ(server.Start(port), port);
    track->SubmitAllIncomeEvents();
    // The queue again held nine, so 4 + 4 leave and one stays. This time v9 was at the front and
    // leaves in the first batch; the record left over is the last of whichever batch came back
    // second.
    EXPECT_EQ(track->QueuedRecords().size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
    track->SubmitAllIncomeEvents();
    ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
    EXPECT_TRUE(track->QueuedRecords().empty());
    EXPECT_EQ(ReceivedValues(kCustomRoute),
              (std::multiset<std::string>{"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"}));
    // The attempts made while the server was stopped never reached it, so they do not add to this
    // count.
    EXPECT_EQ(RequestsTo(kCustomRoute), 3u) << "4 + 4, then the last one";
}

TEST_F(KitUploadTest, AStoredQueueGoesOutAfterARestartByTheTimerInFieldOrder) {
    server.Stop();
    auto* track = CustomTrack();
    for (int i = 1; i <= 3; ++i) {
        track->TrackCustomEvent("level_reward", "action", "show" + std::to_string(i), "");
        // Waiting inside the loop lets each failed upload put its records back before the next
        // event is tracked, which keeps the queue growing by one per round.
        ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
    }
    ASSERT_EQ(track->QueuedRecords().size(), 3u);

    Restart();
    ASSERT_EQ(server.Start(port), port);
    // The pointer from before the restart must not be used again; the new instance reads the three
    // records from the same store.
    track = QuonRillBeamCustomEventTrack::Instance();
    track->Config(Identity());
    EXPECT_EQ(track->QueuedRecords().size(), 3u) << "read back from the store";
    // Advance() ticks in steps of 1/8 s, so 59.5 s is 476 ticks and stops just short of the timer.
    // The next 8 ticks bring the total to 60.5 s and cross it.
    Advance(59.5);
    EXPECT_EQ(server.RequestCount(), 0u) << "the first timed upload comes 60 s after creation";
    Advance(1);
    // The request count is part of the condition because an empty pending list alone would also be
    // true if the timer had sent nothing.
    ASSERT_TRUE(TickUntil([&] { return NothingPending() && server.RequestCount() > 0; }));
    EXPECT_EQ(ReceivedValues(kCustomRoute), (std::multiset<std::string>{"show1", "show2", "show3"}));

    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "POST");
    const auto body = ordered_json::parse(request.body);
    ASSERT_TRUE(body.is_object());
    ASSERT_EQ(body.size(), 1u);
    ASSERT_TRUE(body["data"].is_string()) << "the array goes as a JSON text inside \"data\"";
    // ordered_json keeps the keys in the order they were parsed, so this compares the field order
    // on the wire as well as the set of names.
    std::vector<std::string> keys;
    const auto records = ordered_json::parse(body["data"].get<std::string>());
    for (const auto& [k, v] : records.at(0).items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"event_name", "app_name",  "app_version", "country_code",
                                              "user_id",    "bundle_id", "idfv",        "idfa",
                                              "android_id", "gaid",      "appsflyer",   "media_source",
                                              "country",    "pkgname",   "init_time",   "stay_time",
                                              "time",       "action",    "values",      "groups"}));
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The uid is the device id the fixture gave the recording bridge. For fid just the header's
    // presence is checked, not its value.
    EXPECT_EQ(request.Header("uid"), "device-123");
    EXPECT_EQ(request.Header("version"), "2.3.4");
    EXPECT_EQ(request.Header("Client-Name"), "kit_client");
    EXPECT_TRUE(request.HasHeader("fid"));
}

TEST_F(KitUploadTest, ManyRecordsInOneMillisecondAllArriveExactlyOnce) {
    // A tag starts with the time of the request. With the clock held still all twelve share that
    // part, so the rest of the tag has to tell them apart; equal tags would replace each other in
    // the pending list.
    clock->SetAutoAdvance(false);
    auto* track = CustomTrack();
    std::multiset<std::string> sent;
    for (int i = 0; i < 12; ++i) {
        track->TrackCustomEvent("burst", "action", "b" + std::to_string(i), "");
        sent.insert("b" + std::to_string(i));
    }
    // The pending count includes requests still waiting for a free connection, so it reaches 12
    // although at most three are on the wire per server.
    EXPECT_EQ(QuonRillBeamNetworkManager::Instance().PendingCount(), 12u) << "twelve tags, none replaced";
    ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
    EXPECT_TRUE(track->QueuedRecords().empty()) << "nothing failed, nothing came back";
    EXPECT_EQ(ReceivedValues(kCustomRoute), sent);
}

TEST_F(KitUploadTest, ADeliveredAdBatchWhoseReplySaysRecordsFailedQueuesThoseAgain) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::vector<std::string> requeued;
        bool warned;
    };
    // The replies match the batch by position. The second RecordId is empty, so of p1 to p4 it is
    // p2 that was refused and goes back to the queue.
    const std::string some =
        R"({"status":0,"msg":"","data":{"FailedPutCount":1,"RequestResponses":[{"RecordId":"a"},{"RecordId":""},{"RecordId":"c"},{"RecordId":"d"}]}})";
    // When the reply counts failures but does not name them, the whole batch is queued again. A
    // delivered batch with an unreadable reply is not, it only warns. An HTTP 500 takes the
    // ordinary failure path, which queues the batch again without a warning.
    const Case cases[] = {
        {"all kept", ScriptedReply::Json(R"({"status":0,"data":{"FailedPutCount":0}})"), {}, false},
        {"one refused", ScriptedReply::Json(some), {"p2"}, true},
        {"refused, not said which",
         ScriptedReply::Json(R"({"data":{"FailedPutCount":2,"RequestResponses":[]}})"),
         {"p1", "p2", "p3", "p4"},
         true},
        {"reply not JSON", ScriptedReply::Text("<html>ok</html>"), {}, true},
        {"HTTP 500", ScriptedReply::Status(500), {"p1", "p2", "p3", "p4"}, false},
    };
    auto* track = QuonRillBeamTrack::Instance();
    track->Config(Identity());
    // The high trigger keeps the four ad events together, so each scripted reply answers exactly
    // one batch of p1 to p4.
    track->income_event_request_trigger_count = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script(kAdRoute, c.reply);
        for (int i = 1; i <= 4; ++i)
            track->TrackAdEvent(QuonAdEventNameEnum::video_imp, "ADMOB", "sign", "p" + std::to_string(i));
        track->SubmitAllIncomeEvents();
        ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
        std::vector<std::string> queued;
        for (const auto& r : track->QueuedRecords()) queued.push_back(r.placement_id);
        EXPECT_EQ(queued, c.requeued);
        EXPECT_EQ(log.Count(LogLevel::Warning, "QuonRillBeam"), c.warned ? 1u : 0u);
        // Clearing the log makes the exact warning count of the next case start from zero.
        log.Clear();
        // The next case starts from an empty queue: what came back goes out to a plain "{}".
        while (!track->QueuedRecords().empty()) {
            track->SubmitAllIncomeEvents();
            ASSERT_TRUE(TickUntil([&] { return NothingPending(); }));
        }
    }
}

TEST_F(KitUploadTest, RequestLayerOutcomes) {
    auto& net = QuonRillBeamNetworkManager::Instance();
    struct Outcome {
        int successes = 0;
        std::vector<NetworkError> failures;
    };
    // The callbacks hold the Outcome by reference, so it must outlive its request; each one here
    // is waited for before the test ends.
    auto post = [&](const std::string& url, Outcome& o) {
        return net.Post(
            url, "{}", [&o](const std::string&) { ++o.successes; },
            [&o](const NetworkError& e) { o.failures.push_back(e); });
    };
    server.Script("/boom", ScriptedReply::Status(500, "down"));
    Outcome boom, ok, aborted;
    const std::string t1 = post(server.BaseUrl() + "/boom", boom);
    const std::string t2 = post(server.BaseUrl() + "/fine", ok);
    const std::string t3 = post(server.BaseUrl() + "/fine", aborted);
    EXPECT_NE(t1, t2);
    // rfind with position 0 matches at the start of the text only, so this is a prefix check. The
    // time in it is the manual clock's start.
    EXPECT_EQ(t1.rfind("postid_2026-01-01T00:00:00.000Z_", 0), 0u) << t1;
    net.AbortRequest(t3);
    EXPECT_TRUE(aborted.failures.empty()) << "never inside the caller's own call";
    ASSERT_TRUE(TickUntil([&] { return NothingPending() && boom.failures.size() + ok.successes == 2; }));
    // One more tick gives a late or repeated callback the chance to show up in the exact counts
    // below.
    eng->Tick(1.0 / 60);
    ASSERT_EQ(boom.failures.size(), 1u);
    // An HTTP error keeps its status as the code, while the abort below and the unreachable server
    // further down both report code 0 and differ in their state.
    EXPECT_EQ(boom.failures[0].ToString(), "Req State:Unknown, Code:500, msg:Unknown Error");
    EXPECT_EQ(ok.successes, 1);
    ASSERT_EQ(aborted.failures.size(), 1u);
    EXPECT_EQ(aborted.failures[0].ToString(), "Req State:Aborted, Code:0, msg:Request Aborted!");

    server.Stop();
    Outcome offline;
    post(server.BaseUrl() + "/fine", offline);
    ASSERT_TRUE(TickUntil([&] { return !offline.failures.empty(); }));
    EXPECT_EQ(offline.failures[0].code, 0);
    EXPECT_EQ(offline.failures[0].state, ErrorState::Error);
}

TEST_F(KitUploadTest, NoMoreThanThreeRequestsPerServerAreOnTheWire) {
    auto gate = std::make_shared<testsupport::ReplyGate>();
    // The held replies keep the first three requests from finishing, so the limit can be observed
    // without a race. The handler owns a share of the gate.
    server.SetHandler([gate](const testsupport::RecordedRequest&) { return ScriptedReply::Held(gate); });
    auto& net = QuonRillBeamNetworkManager::Instance();
    int done = 0;
    for (int i = 0; i < 5; ++i)
        net.Post(
            server.BaseUrl() + "/x", "{}", [&](const std::string&) { ++done; }, nullptr);
    EXPECT_EQ(net.OnTheWireCount(), 3u);
    ASSERT_TRUE(server.WaitForRequests(3, std::chrono::seconds(5)));
    gate->Open();
    // Ticking delivers the finished requests, which frees places for the two that were waiting.
    ASSERT_TRUE(TickUntil([&] { return done == 5; }));
    EXPECT_EQ(server.RequestCount(), 5u);
}

TEST_F(KitUploadTest, TheQueueIsBoundedAndWrittenARecordAtATime) {
    QuonRillBeamQueueStore queue("q");
    queue.Load();
    for (size_t i = 0; i < QuonRillBeamQueueStore::kLimit; ++i) queue.Append({{"n", i}});
    size_t rows = 0;
    // The hook is set after the queue has been filled, so it counts just the rows written by the
    // calls that follow.
    store->SetFlushRowHook([&](size_t) { ++rows; });
    queue.Append({{"n", -1}});
    EXPECT_LE(rows, 4u) << "the new record, the dropped one and the two bounds; never the whole queue";
    EXPECT_EQ(queue.Size(), QuonRillBeamQueueStore::kLimit);
    EXPECT_EQ(log.Count(LogLevel::Warning, "its oldest record is dropped"), 1u);
    rows = 0;
    queue.PopFront(4);
    // Four removed records and the two bounds make six rows at most.
    EXPECT_LE(rows, 6u);
    store->SetFlushRowHook(nullptr);

    QuonRillBeamQueueStore again("q");
    auto loaded = again.Load();
    ASSERT_EQ(loaded.size(), QuonRillBeamQueueStore::kLimit - 4);
    // The fill stored n from 0 to kLimit - 1. The extra append dropped 0 and PopFront(4) took 1 to
    // 4, so 5 is now the oldest and the size is kLimit - 4.
    EXPECT_EQ(loaded.front()["n"], 5) << "the oldest went first";
    EXPECT_EQ(loaded.back()["n"], -1);
}

TEST_F(KitUploadTest, AQueueOfAnOlderBuildAndBrokenEntriesAreReadSafely) {
    // The older layout is one JSON array under a single key. The 7 is not an object and is
    // skipped, while the record without an event_name is kept.
    engine::PlayerPrefs::SetString(QuonRillBeamCustomEventTrack::custom_event_local_key,
                                   R"([{"event_name":"old","values":"o1"}, 7, {"values":"o2"}])");
    engine::PlayerPrefs::SetInt("q.head", 0);
    // The tail is one past the last record: head 0 and tail 2 cover q.0 and q.1.
    engine::PlayerPrefs::SetInt("q.tail", 2);
    engine::PlayerPrefs::SetString("q.0", "not json");
    engine::PlayerPrefs::SetString("q.1", R"({"n":1})");
    QuonRillBeamQueueStore broken("q");
    EXPECT_EQ(broken.Load().size(), 1u);
    EXPECT_EQ(broken.Size(), 1u) << "the stored range counts the kept records only";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable record"));

    server.Stop();
    auto* track = CustomTrack(/*trigger=*/100);
    EXPECT_EQ(Values(track->QueuedRecords()), (std::vector<std::string>{"o1", "o2"}));
    // The old key has to go once its records are taken over, or the next start would add them to
    // the queue a second time.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(QuonRillBeamCustomEventTrack::custom_event_local_key));
    Restart();
    track = CustomTrack(100);
    EXPECT_EQ(Values(track->QueuedRecords()), (std::vector<std::string>{"o1", "o2"}))
        << "taken over once, kept";
}

TEST_F(KitUploadTest, ACustomEventBeforeTheAdTrackFixesTheInstallTime) {
    auto* custom = CustomTrack(100);
    EXPECT_TRUE(QuonRillInstallTime::IsFirstLaunch());
    custom->TrackCustomEvent("game_open", "action", "Open", "");
    // Tracking any first record stores the install time, and that ends the first launch for both
    // tracks. The ad track's first-launch event therefore queues nothing below.
    EXPECT_FALSE(QuonRillInstallTime::IsFirstLaunch());
    auto* ad = QuonRillBeamTrack::Instance();
    ad->Config(Identity());
    ad->income_event_request_trigger_count = 100;
    ad->TrackFirstLaunchEvent();
    EXPECT_TRUE(ad->QueuedRecords().empty());
    EXPECT_EQ(custom->QueuedRecords().front().init_time, "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(custom->QueuedRecords().front().groups, "-1") << "no network group stored";
}

TEST(QuonRillBeamTimeTest, TextsRoundTripAndBadOnesAreRefused) {
    EXPECT_EQ(UtcTimeText(1709622489010), "2024-03-05T07:08:09.010Z");
    EXPECT_EQ(ParseUtcTimeText("2024-03-05T07:08:09.010Z"), 1709622489010);
    // The bad texts lack milliseconds, have month 13, carry a trailing character or name 30
    // February. The last has the right shape, so checking the pattern alone would not refuse it.
    for (const char* bad : {"", "2024-03-05T07:08:09Z", "2024-13-05T07:08:09.010Z",
                            "2024-03-05T07:08:09.010Zx", "2024-02-30T07:08:09.010Z"})
        EXPECT_FALSE(ParseUtcTimeText(bad).has_value()) << bad;
}

TEST_F(KitUploadTest, StayTimeIsClampedAndABrokenInstallTimeCountsAsNow) {
    struct Case {
        const char* stored;
        int32_t stay;
    };
    // The clock stands at 2026-01-01T00:00:00.000Z, so the first case is one second, 1000 ms. The
    // second is 61 days, 5270400000 ms, which does not fit an int32_t and is held at its maximum.
    const Case cases[] = {
        {"2025-12-31T23:59:59.000Z", 1000},
        {"2025-11-01T00:00:00.000Z", 2147483647},  // past 24.8 days
        {"yesterday", 0},
    };
    clock->SetAutoAdvance(false);
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetString(QuonRillInstallTime::KEY, c.stored);
        EXPECT_EQ(QuonRillInstallTime::StayTime(), c.stay) << c.stored;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "install time is not a time"));
}

TEST_F(KitUploadTest, WithoutTheConfigurationAssetNoTrackRunsAndNothingIsSent) {
    // The asset has to go before the first Instance() call, which is where the missing
    // configuration is noticed and logged.
    std::filesystem::remove(std::filesystem::path(assets.Path()) / "Config/QuonRillBeamConfig.json");
    auto* track = QuonRillBeamCustomEventTrack::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NetworkConfig 设置不存在"));
    track->TrackCustomEvent("e", "action", "v", "");
    // 61 s goes past the first timed upload at 60 s, so the timer is shown to stay silent too, not
    // just the tracking call.
    Advance(61);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(JsonHelperTest, AnEmptyListIsAnEmptyArrayBothWays) {
    EXPECT_EQ(JsonHelper::listToJson(std::vector<QuonRillBeamCustomModel>{}), "[]");
    EXPECT_TRUE(JsonHelper::jsonToCustomList("[]").empty());
}

}  // namespace

namespace {

// A transport that answers inside its own Send, which the real one never does.
class EagerTransport : public engine::net::HttpClient {
public:
    // The completion runs on the caller's stack, before Send() returns, so the manager sees the
    // answer while its own Post() is still running.
    void Send(engine::net::HttpRequest request, engine::net::HttpCompletion onDone) override {
        engine::net::HttpResult result;
        result.state = engine::net::RequestState::Finished;
        result.response = engine::net::HttpResponse{200, "OK", "{}"};
        onDone(request, std::move(result));
    }
    void Abort(const std::string&) override {}
    void SetTimeouts(engine::net::HttpTimeouts) override {}
    engine::net::HttpTimeouts Timeouts() const override { return {}; }
};

TEST_F(KitUploadTest, ACompletionNeverComesInsideTheSendingCall) {
    QuonRillBeamNetworkManager::SetTransport(std::make_shared<EagerTransport>());
    int answered = 0;
    QuonRillBeamNetworkManager::Instance().Post(
        "https://kit.invalid/x", "{}", [&](const std::string&) { ++answered; }, nullptr);
    // The answer is already there, but the manager holds it until the next tick, so a caller can
    // finish its own bookkeeping before a callback runs.
    EXPECT_EQ(answered, 0);
    eng->Tick(1.0 / 60);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(NothingPending());
    // The transport is set through a static call and not on the fixture, so the test puts the
    // default back for those that follow.
    QuonRillBeamNetworkManager::SetTransport(nullptr);
}

}  // namespace
