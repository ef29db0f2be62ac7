// The libcurl transport's queue: calls applied in call order, requests that wait for a
// connection, the time limit counted from Send, the reply size limit, and what a dropped
// client owes the requests it still holds. The loopback server and the worker are held
// by gates the test opens; nothing waits on a delay.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using namespace std::chrono_literals;
using engine::net::CurlClientOptions;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using engine::net::RequestState;
using testsupport::ScriptedReply;

// Something a thread waits on until the test opens it.
class Gate {
public:
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    // False when nobody opened it in time (the test then fails, instead of hanging).
    bool Wait(std::chrono::milliseconds limit = 10s) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, limit, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// Holds the transport's worker at the start of a round, before it takes the calls made
// since the last one, so a test can make several calls that the worker sees together.
class WorkerHold {
public:
    void Arm() {
        std::lock_guard lock(m_mutex);
        m_armed = true;
        m_holdsAtArm = m_holds;
    }
    // Installed as CurlClientOptions::beforeWorkerRound.
    void AtRoundStart() {
        std::unique_lock lock(m_mutex);
        if (!m_armed) return;
        m_armed = false;
        int mine = ++m_holds;
        m_cv.notify_all();
        m_cv.wait_for(lock, 10s, [&] { return m_released >= mine; });
    }
    bool WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, 10s, [&] { return m_holds > m_holdsAtArm; });
    }
    // Lets the worker go on (and disarms a hold that has not happened yet).
    void Release() {
        std::lock_guard lock(m_mutex);
        m_armed = false;
        m_released = m_holds;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_armed = false;
    int m_holds = 0;  // holds so far
    int m_holdsAtArm = 0;
    int m_released = 0;  // holds let go so far
};

struct Outcome {
    int calls = 0;
    HttpResult result;
};

class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.Start(), 0); }
    void TearDown() override {
        held.Open();      // let held replies go before the server stops
        hold->Release();  // and a held worker, before a client joins it
    }

    void MakeClient(CurlClientOptions options = {}) {
        options.beforeWorkerRound = [h = hold] { h->AtRoundStart(); };
        client = engine::net::CreateCurlHttpClient(std::move(options));
    }
    // The worker is stopped before its next round; calls from now on pile up for it.
    void HoldWorker() {
        hold->Arm();
        client->Abort("wake the worker");
        ASSERT_TRUE(hold->WaitUntilHeld());
    }
    // Returns once the worker has taken every call made before this one.
    void LetTheWorkerTakeItsCalls() {
        HoldWorker();  // at the start of a round that may not have taken them yet
        hold->Release();
        HoldWorker();  // at the start of a later round: the earlier one took them
        hold->Release();
    }
    // Counts what reaches the server; requests to "/held" get no answer until `held` opens.
    void HoldRepliesAtTheServer() {
        server.SetHandler([this](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            {
                std::lock_guard lock(m_arrivalsMutex);
                ++m_arrivals;
                m_arrived.notify_all();
            }
            if (r.path != "/held") return std::nullopt;
            held.Wait();
            return ScriptedReply::Json("{}");
        });
    }
    // A client with `perHost` connections to the server, each taken by a held request
    // (with the default 30 s limit).
    std::vector<std::shared_ptr<Outcome>> FillConnections(int perHost) {
        HoldRepliesAtTheServer();
        CurlClientOptions options;
        options.maxConnectionsPerHost = perHost;
        MakeClient(options);
        std::vector<std::shared_ptr<Outcome>> busy;
        for (int i = 0; i < perHost; ++i) busy.push_back(Send(Get("/held")));
        EXPECT_TRUE(WaitForArrivals(static_cast<size_t>(perHost)));
        return busy;
    }
    bool WaitForArrivals(size_t n) {
        std::unique_lock lock(m_arrivalsMutex);
        return m_arrived.wait_for(lock, 10s, [&] { return m_arrivals >= n; });
    }
    size_t Arrivals() {
        std::lock_guard lock(m_arrivalsMutex);
        return m_arrivals;
    }

    HttpRequest Get(const std::string& path, std::string tag = {}) {
        HttpRequest r;
        r.url = server.BaseUrl() + path;
        r.tag = std::move(tag);
        return r;
    }
    std::shared_ptr<Outcome> Send(HttpRequest r) {
        auto out = std::make_shared<Outcome>();
        client->Send(std::move(r), [out](const HttpRequest&, HttpResult res) {
            ++out->calls;
            out->result = std::move(res);
        });
        return out;
    }

    // Ticks frames until `done`, with short real pauses for the network.
    bool TickUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            eng.Tick(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Runs what is already posted, and a few frames more, to show nothing else arrives.
    void SettleFrames() {
        for (int i = 0; i < 5; ++i) eng.Tick(1.0 / 60);
    }

    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    testsupport::TestHttpServer server;
    Gate held;
    std::shared_ptr<WorkerHold> hold = std::make_shared<WorkerHold>();
    std::shared_ptr<engine::net::HttpClient> client;

private:
    std::mutex m_arrivalsMutex;
    std::condition_variable m_arrived;
    size_t m_arrivals = 0;
};

TEST_F(HttpTransportTest, SendsAndAbortsTakeEffectInCallOrder) {
    // Both calls reach the worker in one round, before it picked up the request.
    struct Case {
        const char* name;
        bool abortFirst;
        RequestState state;
    };
    for (const Case& c : {Case{"abort, then send", true, RequestState::Finished},
                          Case{"send, then abort", false, RequestState::Aborted}}) {
        MakeClient();
        HoldWorker();
        std::shared_ptr<Outcome> out;
        if (c.abortFirst) client->Abort("t");
        out = Send(Get("/x", "t"));
        if (!c.abortFirst) client->Abort("t");
        hold->Release();
        ASSERT_TRUE(TickUntil([&] { return out->calls > 0; })) << c.name;
        SettleFrames();
        EXPECT_EQ(out->calls, 1) << c.name;
        EXPECT_EQ(out->result.state, c.state) << c.name;
        client.reset();
    }
    EXPECT_EQ(server.RequestCount(), 1u) << "only the send after the abort went out";
}

TEST_F(HttpTransportTest, DroppingTheClientAbortsEveryQueuedRequestOnce) {
    // Not yet taken by the worker: the client's destructor itself must end it.
    {
        MakeClient();
        HoldWorker();
        auto queued = Send(Get("/x"));
        std::thread dropper([this] { client.reset(); });
        // The destructor posts the Aborted completion before it waits for the worker.
        auto until = std::chrono::steady_clock::now() + 10s;
        while (eng.dispatcher().Pending() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        hold->Release();
        dropper.join();
        SettleFrames();
        EXPECT_EQ(queued->calls, 1);
        EXPECT_EQ(queued->result.state, RequestState::Aborted);
    }
    // Taken by the worker, but waiting behind a held request for the host's only connection.
    {
        auto inFlight = FillConnections(1)[0];
        auto waiting = Send(Get("/x"));
        LetTheWorkerTakeItsCalls();
        client.reset();
        SettleFrames();
        EXPECT_EQ(inFlight->calls, 1);
        EXPECT_EQ(inFlight->result.state, RequestState::Aborted);
        EXPECT_EQ(waiting->calls, 1);
        EXPECT_EQ(waiting->result.state, RequestState::Aborted);
        EXPECT_EQ(Arrivals(), 1u);
    }
}

TEST_F(HttpTransportTest, ARequestWaitingForAConnectionRunsOutOfItsOwnTime) {
    auto busy = FillConnections(2);
    auto first = busy[0], second = busy[1];

    // Both connections stay busy for longer than this request may take in all.
    client->SetTimeouts({0.25, 5});
    auto queued = Send(Get("/x"));
    ASSERT_TRUE(TickUntil([&] { return queued->calls > 0; }));
    EXPECT_EQ(queued->result.state, RequestState::TimedOut) << "it never tried to connect";
    ASSERT_TRUE(queued->result.exception);
    EXPECT_NE(queued->result.exception->find("no connection"), std::string::npos)
        << *queued->result.exception;
    EXPECT_NE(queued->result.exception->find("0.25 s"), std::string::npos) << *queued->result.exception;
    EXPECT_EQ(Arrivals(), 2u) << "the queued request was never sent";
    EXPECT_EQ(first->calls + second->calls, 0);

    held.Open();
    ASSERT_TRUE(TickUntil([&] { return first->calls > 0 && second->calls > 0; }));
    EXPECT_EQ(first->result.state, RequestState::Finished);
    EXPECT_EQ(second->result.state, RequestState::Finished);
    SettleFrames();
    EXPECT_EQ(queued->calls, 1);
}

TEST_F(HttpTransportTest, AWaitingRequestStartsWhenAConnectionIsFree) {
    // One connection; the first request holds it, the second waits and then gets it.
    auto first = FillConnections(1)[0];
    auto second = Send(Get("/x"));
    held.Open();
    ASSERT_TRUE(TickUntil([&] { return first->calls > 0 && second->calls > 0; }));
    EXPECT_EQ(first->result.state, RequestState::Finished);
    EXPECT_EQ(second->result.state, RequestState::Finished);
    EXPECT_EQ(Arrivals(), 2u);
}

TEST_F(HttpTransportTest, AReplyPastTheSizeLimitIsStoppedAndFails) {
    struct Case {
        const char* name;
        size_t limit;
        size_t size;
        bool chunked;
        bool fits;
    };
    const Case cases[] = {
        {"just under", 1000, 999, false, true},
        {"exactly the limit", 1000, 1000, false, true},
        {"exactly the limit, chunked", 1000, 1000, true, true},
        {"one byte over, with a length", 1000, 1001, false, false},
        {"one byte over, chunked", 1000, 1001, true, false},
        {"far over, chunked", 1000, 1 << 20, true, false},
        {"no limit", 0, 1 << 20, true, true},
    };
    MakeClient();
    for (const Case& c : cases) {
        ScriptedReply reply = ScriptedReply::Text(std::string(c.size, 'x'));
        reply.chunked = c.chunked;
        server.Script("/big", reply);
        HttpRequest r = Get("/big");
        r.maxReplyBytes = c.limit;
        auto out = Send(r);
        ASSERT_TRUE(TickUntil([&] { return out->calls > 0; })) << c.name;
        if (c.fits) {
            EXPECT_EQ(out->result.state, RequestState::Finished) << c.name;
            ASSERT_TRUE(out->result.response) << c.name;
            EXPECT_EQ(out->result.response->body.size(), c.size) << c.name;
        } else {
            EXPECT_EQ(out->result.state, RequestState::Error) << c.name;
            EXPECT_FALSE(out->result.response) << c.name;
            ASSERT_TRUE(out->result.exception) << c.name;
            EXPECT_EQ(*out->result.exception,
                      "the reply is larger than the limit of 1000 bytes; the transfer was stopped")
                << c.name;
        }
    }
}

}  // namespace
