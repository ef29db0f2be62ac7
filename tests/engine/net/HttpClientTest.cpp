// The libcurl transport against a loopback server: wire format, outcomes,
// and delivery on the main thread on a later frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using namespace std::chrono_literals;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using engine::net::RequestState;
using testsupport::ScriptedReply;

// Fixture that gives each test its own loopback server and client. A completion reaches the test
// only while frames are ticked, so the usual path is Send, then TickUntil, then checks on the
// Outcome and on what the server recorded.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        client = engine::net::CreateCurlHttpClient();
    }

    // Ticks frames until every completion arrived (or a generous limit passed).
    void TickUntil(const std::function<bool()>& done, double seconds = 10) {
        // The limit runs on the steady clock because the engine sits on a manual clock, while the
        // network needs real time. When the limit passes the loop just ends, so a test has to
        // check `done` itself.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            eng.Tick(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
    }

    // What one completion delivered. The fields have no lock: they rely on completions running on
    // the thread that ticks the engine.
    struct Outcome {
        bool done = false;
        HttpResult result;
        uint64_t frame = 0;
        std::thread::id thread;
    };

    std::shared_ptr<Outcome> Send(HttpRequest r) {
        auto out = std::make_shared<Outcome>();
        // The callback holds its own reference to the Outcome, so a completion that comes after
        // the test dropped its pointer still writes into live memory.
        client->Send(std::move(r), [out](const HttpRequest&, const HttpResult& res) {
            out->done = true;
            out->result = res;
            out->frame = engine::Time::frameCount();
            out->thread = std::this_thread::get_id();
        });
        return out;
    }

    HttpRequest Post(const std::string& path, std::string body) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = server.BaseUrl() + path;
        r.body = std::move(body);
        return r;
    }

    // Members are destroyed in reverse order, so the client goes first, while the server and the
    // engine whose frames deliver its completions still exist.
    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    testsupport::TestHttpServer server;
    std::shared_ptr<engine::net::HttpClient> client;
};

TEST_F(HttpClientTest, PostCarriesHeadersInOrderAndTheRawBody) {
    // The two escaped bytes are one UTF-8 character; they must arrive unchanged, neither
    // re-encoded nor cut.
    HttpRequest r = Post("/v2/appconfig", "{\"k\":\"\xC3\xA9\"}");
    // The empty `fid` is the hard case: libcurl takes "Name:" without a value as an order to leave
    // that header out, and needs "Name;" to send it empty.
    r.headers = {{"Content-Type", "application/json"}, {"uid", "u-1"}, {"fid", ""}, {"version", "1.2"}};
    auto out = Send(r);
    TickUntil([&] { return out->done; });
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->result.state, RequestState::Finished);
    ASSERT_EQ(server.Requests().size(), 1u);
    auto rec = server.Last();
    EXPECT_EQ(rec.method, "POST");
    EXPECT_EQ(rec.path, "/v2/appconfig");
    EXPECT_EQ(rec.body, "{\"k\":\"\xC3\xA9\"}");
    std::vector<std::string> ours;
    // libcurl adds headers of its own, such as Host and Accept, so the comparison keeps the four
    // set here, in the order they arrived.
    for (auto& [k, v] : rec.headers)
        if (k == "Content-Type" || k == "uid" || k == "fid" || k == "version") ours.push_back(k + "=" + v);
    EXPECT_EQ(ours,
              (std::vector<std::string>{"Content-Type=application/json", "uid=u-1", "fid=", "version=1.2"}));
    // libcurl can add "Expect: 100-continue" to a POST by itself and then wait for the server's
    // go-ahead before sending the body.
    EXPECT_FALSE(rec.HasHeader("Expect"));
}

TEST_F(HttpClientTest, GetKeepsItsQuery) {
    HttpRequest r;
    // The escape must pass through as written: decoding would put a space in the query, and
    // escaping again would turn %20 into %2520. The method is left at its default, which is
    // expected to be GET.
    r.url = server.BaseUrl() + "/board/u1?event_id=e%202";
    auto out = Send(r);
    TickUntil([&] { return out->done; });
    auto rec = server.Last();
    EXPECT_EQ(rec.method, "GET");
    EXPECT_EQ(rec.path, "/board/u1");
    EXPECT_EQ(rec.query, "event_id=e%202");
    EXPECT_TRUE(rec.body.empty());
}

TEST_F(HttpClientTest, ReportsStatusReasonAndBody) {
    struct Case {
        ScriptedReply reply;
        int status;
        std::string body;
        bool success;
    };
    // The state tells whether the exchange completed, the status what the server said. A 404 or
    // 500 is therefore Finished with IsSuccess() false, and 304 counts as a success although its
    // body is empty.
    std::vector<Case> cases = {
        {ScriptedReply::Json("{\"code\":1}"), 200, "{\"code\":1}", true},
        {ScriptedReply::Status(404, "nope"), 404, "nope", false},
        {ScriptedReply::Status(500), 500, "", false},
        {ScriptedReply::NotModified(), 304, "", true},
        {ScriptedReply::Text("<html>"), 200, "<html>", true},
    };
    for (auto& c : cases) {
        server.Script("/x", c.reply);
        auto out = Send(Post("/x", "{}"));
        TickUntil([&] { return out->done; });
        ASSERT_TRUE(out->done) << c.status;
        EXPECT_EQ(out->result.state, RequestState::Finished) << c.status;
        ASSERT_TRUE(out->result.response) << c.status;
        EXPECT_EQ(out->result.response->statusCode, c.status);
        EXPECT_EQ(out->result.response->body, c.body);
        EXPECT_EQ(out->result.response->IsSuccess(), c.success) << c.status;
    }
}

TEST_F(HttpClientTest, DeliversOnTheMainThreadOnALaterFrame) {
    server.SetDefaultReply(ScriptedReply::Json("{}"));
    // Stays true until Send has returned, so a completion run from within Send would copy true
    // into `calledInside`.
    bool insideCall = true;
    bool calledInside = false;
    uint64_t sentFrame = 0;
    auto out = std::make_shared<Outcome>();
    // Sent from inside a frame, as game code does.
    eng.dispatcher().Post([&] {
        sentFrame = engine::Time::frameCount();
        client->Send(Post("/y", "{}"), [&, out](const HttpRequest&, const HttpResult& res) {
            calledInside = insideCall;
            out->done = true;
            out->result = res;
            out->frame = engine::Time::frameCount();
            out->thread = std::this_thread::get_id();
        });
        insideCall = false;
    });
    TickUntil([&] { return out->done; });
    ASSERT_TRUE(out->done);
    EXPECT_FALSE(calledInside);
    // Strictly greater: a completion delivered later in the sending frame would fail too.
    EXPECT_GT(out->frame, sentFrame);
    EXPECT_EQ(out->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RequestTimeOutEndsAsTimedOut) {
    // The first value, 0.3 s, is the limit that runs out here, since the server holds its reply
    // until the gate opens.
    client->SetTimeouts({0.3, 5});
    auto gate = std::make_shared<testsupport::ReplyGate>();  // opened only once the request gave up
    server.Script("/slow", ScriptedReply::Held(gate));
    auto out = Send(Post("/slow", "{}"));
    TickUntil([&] { return out->done; });
    gate->Open();
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->result.state, RequestState::TimedOut);
    EXPECT_FALSE(out->result.response);
}

TEST_F(HttpClientTest, RefusedPortEndsInErrorWithTheCause) {
    testsupport::TestHttpServer closed;
    // Starting and stopping a second server yields a port number that was free a moment ago,
    // without fixing one in the test.
    int port = closed.Start();
    closed.Stop();  // nothing listens there any more
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    auto out = Send(r);
    TickUntil([&] { return out->done; });
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->result.state, RequestState::Error);
    ASSERT_TRUE(out->result.exception);
    EXPECT_FALSE(out->result.exception->empty());
}

TEST_F(HttpClientTest, AbortByTagEndsOnlyThoseRequestsOnce) {
    auto gate = std::make_shared<testsupport::ReplyGate>();
    server.SetDefaultReply(ScriptedReply::Held(gate));
    HttpRequest a = Post("/a", "{}");
    a.tag = "7";
    HttpRequest b = Post("/b", "{}");
    b.tag = "8";
    // Counts calls instead of setting a flag, so that a second completion for the aborted request
    // would show.
    int aCalls = 0;
    auto outA = std::make_shared<Outcome>();
    client->Send(a, [&, outA](const HttpRequest&, const HttpResult& res) {
        ++aCalls;
        outA->done = true;
        outA->result = res;
    });
    auto outB = Send(b);
    // Waiting for both arrivals makes sure the abort hits a request already on the wire, not one
    // still queued in the client.
    ASSERT_TRUE(server.WaitForRequests(2, 5s));  // both held at the gate
    client->Abort("7");
    TickUntil([&] { return outA->done; });
    EXPECT_EQ(outA->result.state, RequestState::Aborted);
    // With the gate still closed `b` cannot have finished by itself, so a completion here would
    // mean the abort had reached it as well.
    EXPECT_FALSE(outB->done) << "the other request is still held";
    gate->Open();
    TickUntil([&] { return outB->done; });
    EXPECT_EQ(outB->result.state, RequestState::Finished);
    // Once the transport is gone and what it posted is delivered, nothing more can come.
    client.reset();
    // This tick delivers whatever the client posted up to its end; only after it is the count
    // final.
    eng.Tick(1.0 / 60);
    EXPECT_EQ(aCalls, 1);
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndHeaderInjection) {
    HttpRequest file;
    // libcurl itself can read file: URLs, so the error shows that the transport limits the schemes
    // it takes.
    file.url = "file:///etc/passwd";
    auto out = Send(file);
    TickUntil([&] { return out->done; });
    EXPECT_EQ(out->result.state, RequestState::Error);

    HttpRequest r = Post("/h", "{}");
    // In HTTP a CR LF pair ends a header line, so sent raw this value would become two headers.
    r.headers = {{"uid", "abc\r\nX-Injected: 1"}};
    auto ok = Send(r);
    TickUntil([&] { return ok->done; });
    auto rec = server.Last();
    EXPECT_FALSE(rec.HasHeader("X-Injected"));
    // Each of the two characters becomes one space, hence the double space, and the request still
    // goes out.
    EXPECT_EQ(rec.Header("uid"), "abc  X-Injected: 1");
}

TEST_F(HttpClientTest, DroppingTheClientAbortsWhatIsInFlight) {
    auto gate = std::make_shared<testsupport::ReplyGate>();
    server.SetDefaultReply(ScriptedReply::Held(gate));
    auto out = Send(Post("/z", "{}"));
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    client.reset();
    // Opened only after the client is gone: the late reply must not replace the Aborted outcome,
    // which the dispatcher still delivers on a tick.
    gate->Open();
    TickUntil([&] { return out->done; });
    EXPECT_EQ(out->result.state, RequestState::Aborted);
}

}  // namespace
