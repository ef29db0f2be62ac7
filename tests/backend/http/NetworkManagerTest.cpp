// The request layer over real HTTP: tags, the outcome table, abort, and the
// configuration asset.
#include <gtest/gtest.h>

#include "backend/http/NetworkManager.h"
#include "engine/resources/Resources.h"
#include "tests/backend/BackendTest.h"

namespace {

using namespace std::chrono_literals;
using betest::Outcome;
using tarvolen::Network::ErrorState;
using tarvolen::Network::NetworkConfig;
using tarvolen::Network::NetworkError;
using tarvolen::Network::NetworkManager;
using testsupport::ScriptedReply;

// The tests work on the manager directly, one layer below the batcher: callbacks get raw text or a
// NetworkError, and no reply envelope is looked at.
class NetworkManagerTest : public betest::BackendFixture {
protected:
    // The outcome is held by reference and has to live until its callback has run.
    tarvolen::Network::OnSuccess S(Outcome& o) {
        return [&o](const std::string& text) {
            ++o.successes;
            o.text = text;
        };
    }
    // The whole error is kept, so that state, code and message can be checked together after the
    // wait.
    tarvolen::Network::OnFail F(Outcome& o) {
        return [&o](const NetworkError& e) {
            ++o.failures;
            o.error = e;
        };
    }
    std::string Url(const std::string& path) { return server.BaseUrl() + path; }
};

// GET and POST draw their tags from one counter, which starts again at 1 with each manager; the
// fresh Install makes the expected numbers certain.
TEST_F(NetworkManagerTest, TagsCountUpFromOneAcrossGetAndPost) {
    auto& m = NetworkManager::Install(betest::LoopbackConfig(server.BaseUrl()));
    Outcome a, b;
    EXPECT_EQ(m.Get(Url("/a"), S(a), F(a)), "1");
    EXPECT_EQ(m.Post(Url("/b"), "{}", S(b), F(b)), "2");
    // Callbacks are delivered by ticks, and none has run yet, so both requests still count as in
    // flight however fast the server is.
    EXPECT_TRUE(m.IsInFlight("1"));
    EXPECT_TRUE(m.IsInFlight("2"));
    ASSERT_TRUE(TickUntil([&] { return a.Calls() && b.Calls(); }));
    EXPECT_EQ(m.InFlightCount(), 0u);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
}

// The status alone decides: 200 and 304 succeed, whatever the body holds, and the other statuses
// tried here fail.
TEST_F(NetworkManagerTest, OutcomesReachTheRightCallback) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool success;
        std::string text;
        ErrorState state;
        int code;
        std::string message;
    };
    std::vector<Case> cases = {
        {"200", ScriptedReply::Json("{\"code\":1}"), true, "{\"code\":1}", {}, 0, ""},
        {"200 not json", ScriptedReply::Text("<html>oops"), true, "<html>oops", {}, 0, ""},
        {"304 empty", ScriptedReply::NotModified(), true, "", {}, 0, ""},
        // Any other status is an unknown error, with the status in the message.
        {"302", ScriptedReply::Status(302, "moved"), false, "", ErrorState::Unknown, 302,
         "Unknown Error (HTTP status 302)"},
        {"404", ScriptedReply::Status(404, "missing"), false, "", ErrorState::Unknown, 404,
         "Unknown Error (HTTP status 404)"},
        {"500", ScriptedReply::Status(500, "boom"), false, "", ErrorState::Unknown, 500,
         "Unknown Error (HTTP status 500)"},
    };
    for (auto& c : cases) {
        server.Script("/case", c.reply);
        Outcome o;
        NetworkManager::Instance().Post(Url("/case"), "{}", S(o), F(o));
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.name;
        // Once the first callback is in, the remaining work is run so that a second one would be
        // counted too.
        DeliverEverything();
        EXPECT_EQ(o.Calls(), 1) << c.name;
        EXPECT_EQ(o.successes, c.success ? 1 : 0) << c.name;
        if (c.success) {
            EXPECT_EQ(o.text, c.text) << c.name;
        } else {
            EXPECT_EQ(o.error.state, c.state) << c.name;
            EXPECT_EQ(o.error.code, c.code) << c.name;
            EXPECT_EQ(o.error.message, c.message) << c.name;
        }
    }
}

TEST_F(NetworkManagerTest, RequestPastItsTimeOutEndsTimedOut) {
    // The time-out is cut to one second so that the test ends soon; the server holds its reply
    // until the gate opens.
    NetworkManager::Install(betest::LoopbackConfig(server.BaseUrl(), /*requestTimeout=*/1));
    auto gate = std::make_shared<testsupport::ReplyGate>();  // opened only once the request gave up
    server.Script("/slow", ScriptedReply::Held(gate));
    Outcome o;
    NetworkManager::Instance().Post(Url("/slow"), "{}", S(o), F(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    gate->Open();
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.error.state, ErrorState::TimedOut);
    // No HTTP status was received, so the code stays 0; the state tells what happened.
    EXPECT_EQ(o.error.code, 0);
    EXPECT_EQ(o.error.message, "Processing the request Timed Out!");
    EXPECT_EQ(o.error.ToString(), "Req State:TimedOut, Code:0, msg:Processing the request Timed Out!");
}

TEST_F(NetworkManagerTest, RefusedPortEndsInErrorWithTheCause) {
    // Starting a server and stopping it yields a port that was free a moment ago and where nobody
    // listens now, so the connection is refused.
    testsupport::TestHttpServer gone;
    int port = gone.Start();
    gone.Stop();
    Outcome o;
    NetworkManager::Instance().Post("http://127.0.0.1:" + std::to_string(port) + "/x", "{}", S(o), F(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.error.state, ErrorState::Error);
    EXPECT_EQ(o.error.code, 0);
    // Searching from position 0 backwards makes this a "starts with" check. The cause after the
    // prefix depends on the system, so the next check just asks for some text to be there.
    EXPECT_EQ(o.error.message.rfind("Request Finished with Error! ", 0), 0u) << o.error.message;
    EXPECT_GT(o.error.message.size(), std::string("Request Finished with Error! ").size());
}

// An aborted request leaves the table at once, while its callback comes with a later tick, exactly
// once and as a failure.
TEST_F(NetworkManagerTest, AbortEndsOnceAsAbortedAndLeavesTheTable) {
    auto gate = std::make_shared<testsupport::ReplyGate>();
    server.SetDefaultReply(ScriptedReply::Held(gate));
    auto& m = NetworkManager::Instance();
    Outcome aborted, other;
    std::string tag = m.Post(Url("/a"), "{}", S(aborted), F(aborted));
    std::string otherTag = m.Post(Url("/b"), "{}", S(other), F(other));
    // Both requests have to be at the server first, so that the abort meets requests that are
    // truly under way.
    ASSERT_TRUE(server.WaitForRequests(2, 5s));
    m.AbortRequest(tag);
    EXPECT_FALSE(m.IsInFlight(tag));
    EXPECT_TRUE(m.IsInFlight(otherTag));
    ASSERT_TRUE(TickUntil([&] { return aborted.Calls() > 0; }, 2));
    EXPECT_EQ(aborted.error.state, ErrorState::Aborted);
    EXPECT_EQ(aborted.error.code, 0);
    EXPECT_EQ(aborted.error.message, "Request Aborted!");
    // Aborting by tag leaves the other request alone; AbortAll below then ends it the same way.
    EXPECT_EQ(other.Calls(), 0);

    m.AbortAll();
    EXPECT_EQ(m.InFlightCount(), 0u);
    ASSERT_TRUE(TickUntil([&] { return other.Calls() > 0; }, 2));
    EXPECT_EQ(other.error.state, ErrorState::Aborted);
    m.AbortRequest("no-such-tag");  // nothing happens
    // The held replies are let go after the aborts, so that a late answer gets the chance to cause
    // a second callback. The counts below show that it does not.
    gate->Open();
    DeliverEverything();
    EXPECT_EQ(aborted.Calls(), 1);
    EXPECT_EQ(other.Calls(), 1);
}

// These results are hard to bring about over a real connection, so a fake transport completes each
// request with a prepared one.
TEST_F(NetworkManagerTest, StatesOnlyAFakeTransportProduces) {
    struct Case {
        engine::net::HttpResult result;
        ErrorState state;
        std::string message;
    };
    // The cause is treated differently per state: an Error without one says "No Exception", while
    // a time-out appends it in brackets when there is one. Processing is no final state and ends
    // as Unknown, without a status in the message because there was none.
    std::vector<Case> cases = {
        {{engine::net::RequestState::ConnectionTimedOut, std::nullopt, std::nullopt},
         ErrorState::ConnectionTimedOut,
         "Connection Timed Out!"},
        {{engine::net::RequestState::Error, std::nullopt, std::nullopt},
         ErrorState::Error,
         "Request Finished with Error! No Exception"},
        {{engine::net::RequestState::Error, std::nullopt, std::string("socket closed")},
         ErrorState::Error,
         "Request Finished with Error! socket closed"},
        {{engine::net::RequestState::Processing, std::nullopt, std::nullopt},
         ErrorState::Unknown,
         "Unknown Error"},
        {{engine::net::RequestState::TimedOut, std::nullopt, std::string("not sent: no connection")},
         ErrorState::TimedOut,
         "Processing the request Timed Out! (not sent: no connection)"},
    };
    auto fake = std::make_shared<betest::FakeTransport>();
    auto& m = NetworkManager::Install(betest::LoopbackConfig("http://127.0.0.1:1"), fake);
    // The limits reach the transport when the manager is installed, before any request is made.
    EXPECT_EQ(fake->timeouts.requestSeconds, 5);
    EXPECT_EQ(fake->timeouts.connectSeconds, 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        Outcome o;
        m.Post("http://127.0.0.1:1/x", "{}", S(o), F(o));
        // Each round sends one request, so the index of the case is also the index of its request
        // in the fake.
        fake->Complete(i, cases[i].result);
        EXPECT_EQ(o.Calls(), 0) << "never inside the call";
        // The result is queued for the main loop, and a single tick is enough to deliver it.
        engine.Tick(1.0 / 60);
        ASSERT_EQ(o.failures, 1) << i;
        EXPECT_EQ(o.error.state, cases[i].state) << i;
        EXPECT_EQ(o.error.code, 0) << i;
        EXPECT_EQ(o.error.message, cases[i].message) << i;
    }
}

// One request fails and the other has no scripted reply. Without callbacks, the emptied table is
// what shows that both have ended.
TEST_F(NetworkManagerTest, NullCallbacksAreSkipped) {
    server.Script("/n", ScriptedReply::Status(500));
    auto& m = NetworkManager::Instance();
    m.Post(Url("/n"), "{}", nullptr, nullptr);
    m.Get(Url("/m"), nullptr, nullptr);
    ASSERT_TRUE(TickUntil([&] { return m.InFlightCount() == 0; }));
}

TEST_F(NetworkManagerTest, SharedHeaderSetIsTheMapItselfAndNullKeepsIt) {
    auto fake = std::make_shared<betest::FakeTransport>();
    // A manager of its own, never installed, starts without the header set that the shared one may
    // have been given.
    NetworkManager m(betest::LoopbackConfig("http://127.0.0.1:1"), fake);
    EXPECT_EQ(m.HttpHeaderSet(), nullptr);
    m.Post("http://127.0.0.1:1/x", "{}", nullptr, nullptr);
    // With no header set configured the request goes out with an empty list.
    EXPECT_TRUE(fake->sent[0].request.headers.empty());

    auto set = std::make_shared<tarvolen::Network::HttpHeaders>();
    (*set)["A"] = "1";
    // The manager keeps the shared map itself, so a header added later still reaches the next
    // request.
    m.ConfigHttpHeader(set);
    (*set)["B"] = "2";  // the set is the map given, not a copy
    // Null does not clear the set: the request that follows carries both headers.
    m.ConfigHttpHeader(nullptr);
    m.Get("http://127.0.0.1:1/y", nullptr, nullptr);
    EXPECT_EQ(fake->sent[1].request.headers, (engine::net::HeaderList{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(fake->sent[1].request.method, engine::net::HttpMethod::Get);
}

// 0 and 1 pick the personal and the development address. Any other number tried, be it 2, 5 or -1,
// gives production.
TEST_F(NetworkManagerTest, DomainFollowsTheServerType) {
    NetworkConfig c;
    c.domain_personal = "p";
    c.domain_development = "d";
    c.domain_production = "o";
    for (auto [type, want] :
         std::vector<std::pair<int, std::string>>{{0, "p"}, {1, "d"}, {2, "o"}, {5, "o"}, {-1, "o"}}) {
        c.type = type;
        EXPECT_EQ(c.Domain(), want) << type;
    }
}

// A field that is missing or has the wrong type keeps its default, and the wrong type is also
// reported by name, so one bad entry does not spoil the rest.
TEST_F(NetworkManagerTest, ConfigurationAssetFieldsAndDefaults) {
    testsupport::LogCapture log;
    auto c = NetworkConfig::FromJson(nlohmann::ordered_json::parse(
        R"({"type": 1, "domain_development": "https://d.invalid", "AndroidClientName": "",
            "RequestTimeout": "soon", "ConnectTimeout": 3})"));
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.Domain(), "https://d.invalid");
    // The production address is not in the JSON, and its default is the development address.
    EXPECT_EQ(c.domain_production, NetworkConfig::kDevelopmentAddress);
    ASSERT_TRUE(c.AndroidClientName);
    // An empty client name counts as set, unlike the missing one in the second half of this test.
    EXPECT_EQ(*c.AndroidClientName, "");
    EXPECT_EQ(c.RequestTimeout, 30) << "wrong type keeps the default";
    EXPECT_EQ(c.ConnectTimeout, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RequestTimeout"));

    auto unset = NetworkConfig::FromJson(nlohmann::ordered_json::object());
    EXPECT_EQ(unset.type, 0);
    EXPECT_FALSE(unset.AndroidClientName);
}

// The default is 4 << 20, which is 4194304 bytes. Zero is accepted as it stands, while a negative
// number or a text falls back to the default with a warning.
TEST_F(NetworkManagerTest, ReplySizeLimitIsASettingWithAFewMebibytesByDefault) {
    EXPECT_EQ(NetworkConfig::FromJson(nlohmann::ordered_json::object()).MaxReplyBytes, 4 << 20);
    EXPECT_EQ(NetworkConfig::FromJson(nlohmann::ordered_json::parse(R"({"MaxReplyBytes": 0})")).MaxReplyBytes,
              0);
    for (const char* bad : {R"({"MaxReplyBytes": -1})", R"({"MaxReplyBytes": "big"})"}) {
        testsupport::LogCapture log;
        EXPECT_EQ(NetworkConfig::FromJson(nlohmann::ordered_json::parse(bad)).MaxReplyBytes, 4 << 20) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"MaxReplyBytes\" is not a byte count")) << bad;
    }
}

// The limit is inclusive: 64 bytes pass and 65 fail.
TEST_F(NetworkManagerTest, AReplyPastTheLimitFailsWithTheReason) {
    auto config = betest::LoopbackConfig(server.BaseUrl());
    config.MaxReplyBytes = 64;
    NetworkManager::Install(config);
    struct Case {
        size_t size;
        bool fits;
    };
    for (Case c : {Case{64, true}, Case{65, false}}) {
        // A run of spaces is enough, because this layer does not parse the reply; just its length
        // matters.
        server.Script("/big", ScriptedReply::Json(std::string(c.size, ' ')));
        Outcome o;
        NetworkManager::Instance().Get(Url("/big"), S(o), F(o));
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.size;
        EXPECT_EQ(o.successes, c.fits ? 1 : 0) << c.size;
        if (c.fits) continue;
        EXPECT_EQ(o.error.state, ErrorState::Error);
        EXPECT_EQ(o.error.message,
                  "Request Finished with Error! the reply is larger than the limit of 64 bytes; the transfer "
                  "was stopped");
    }
}

// The names under .invalid are reserved and never resolve, so a run with the shipped settings
// cannot contact anybody.
TEST_F(NetworkManagerTest, ShippedAssetReachesNoRealServer) {
    auto c = NetworkConfig::Load();
    ASSERT_TRUE(c);
    for (const auto* d : {&c->domain_personal, &c->domain_development, &c->domain_production}) {
        // Whatever follows "://" is taken as the host, so an address with a port or path would
        // fail here. The ending is 8 characters long, and the larger size makes sure that a name
        // stands before it.
        auto host = d->substr(d->find("://") + 3);
        EXPECT_TRUE(host.size() > 8 && host.substr(host.size() - 8) == ".invalid") << *d;
    }
    EXPECT_TRUE(c->AndroidClientName);
}

// A failed load is not remembered: the next call to Instance() tries again and succeeds once the
// asset can be found.
TEST_F(NetworkManagerTest, MissingAssetRaisesAndTheNextUseTriesAgain) {
    testsupport::TempDir empty;
    testsupport::LogCapture log;
    // The instance set up by the fixture has to go first, or Instance() would return it without
    // loading anything.
    NetworkManager::ResetInstance();
    engine::Resources::SetRoot(empty.Path());
    // EXPECT_THROW checks the type alone, so the inner handler compares the text and then throws
    // on for the outer check.
    EXPECT_THROW(
        {
            try {
                NetworkManager::Instance();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "NetworkConfig 设置不存在");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource not found: 'NetworkConfig'"));
    engine::Resources::SetRoot("");
    EXPECT_NO_THROW(NetworkManager::Instance());
}

}  // namespace
