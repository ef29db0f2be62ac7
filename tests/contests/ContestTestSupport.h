#pragma once
// The two timed contests in the booted home window, their server a loopback stand-in of the
// test's own: it answers the configurations, boards, play permissions and claims the test sets,
// and records what arrived; the game's send order is recorded on the client side, since two
// requests sent in one frame may reach the server in either order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/sync/ServerGameData.h"
#include "contests/ContestCore.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/RegisterContests.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/net/HttpClient.h"
#include "framework/events/Messenger.h"
#include "rewards/RegisterRewards.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/levels/home/HomeTestSupport.h"
#include "tests/support/http/TestHttpServer.h"

namespace contesttest {

using nlohmann::json;

// Passes every request on, noting its route and body in send order.
class SendOrder : public engine::net::HttpClient {
public:
    explicit SendOrder(std::shared_ptr<engine::net::HttpClient> inner) : m_inner(std::move(inner)) {}
    void Send(engine::net::HttpRequest r, engine::net::HttpCompletion done) override {
        const auto at = r.url.find("/v3/");
        sent.push_back((at == std::string::npos ? r.url : r.url.substr(at)) + " " + r.body);
        m_inner->Send(std::move(r), std::move(done));
    }
    void Abort(const std::string& tag) override { m_inner->Abort(tag); }
    void SetTimeouts(engine::net::HttpTimeouts t) override { m_inner->SetTimeouts(t); }
    engine::net::HttpTimeouts Timeouts() const override { return m_inner->Timeouts(); }

    // The index of the first request on `route` whose body names `key`; -1 when none.
    int IndexOf(const std::string& route, const std::string& key) const {
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].rfind(route + " ", 0) == 0 && sent[i].find("\"" + key + "\"") != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    size_t Count(const std::string& route, const std::string& key) const {
        size_t n = 0;
        for (const auto& s : sent)
            n += s.rfind(route + " ", 0) == 0 && s.find("\"" + key + "\"") != std::string::npos;
        return n;
    }

    std::vector<std::string> sent;

private:
    std::shared_ptr<engine::net::HttpClient> m_inner;
};

// An edition `start`, `end` and `rewardEnd` seconds from now (by the contest clock).
inline json Edition(const std::string& version, double start, double end, double rewardEnd, int seed = 7,
                    double next = 0) {
    const double now = ContestCore::ContestNow();
    return {{"nextTime", next == 0 ? now + rewardEnd + 3600 : now + next},
            {"startTime", now + start},
            {"endTime", now + end},
            {"rewardEndTime", now + rewardEnd},
            {"activityVersion", version},
            {"rewardConfig", {{"1", 500}, {"2", 300}, {"3", 100}, {"4,10", 50}}},
            {"seed", seed}};
}

// A board of `rows` other players (levels 100 down) and the own entry at the server's `own`.
inline json Board(int rows, int own, int ownLevel = 3) {
    json list = json::array();
    for (int i = 0; i < rows; ++i)
        list.push_back({{"userId", "p" + std::to_string(i + 10)},
                        {"userName", "Player " + std::to_string(i + 1)},
                        {"userLogo", "2"},
                        {"level", 100 - i},
                        {"isVip", 0},
                        {"activeDate", "2026-01-01 00:00:00"},
                        {"rank", i + 1}});
    return {{"rankList", list},
            {"userRank",
             {{"userId", "me"},
              {"userName", "Me"},
              {"userLogo", "1"},
              {"level", ownLevel},
              {"isVip", 0},
              {"activeDate", "2026-01-01 00:00:00"},
              {"rank", own}}}};
}

class ContestEnv : public ::testing::Test {
protected:
    explicit ContestEnv(const std::string& prefsFolder = "") : env({}, "", prefsFolder) {
        RegisterRewards();
        RegisterContests();
        server.Start();
        server.SetHandler(
            [this](const testsupport::RecordedRequest& r) -> std::optional<testsupport::ScriptedReply> {
                return Answer(r);
            });
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "contest_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        order = std::make_shared<SendOrder>(engine::net::HttpClient::Shared());
        tarvolen::Network::NetworkManager::Install(c, order);
        tarvolen::Network::request_detail::InstallCommonHeaders();
        tarvolen::User_Data u;
        u.UserID = "me";
        u.UserName = "serverName1";
        tarvolen::ServerGameData::Instance()->SetUser(u);
    }
    // The server's threads answer from this fixture's tables: they stop before the tables go.
    ~ContestEnv() override { server.Stop(); }

    // Sets what the server answers under a key (none: the key is left out of the reply).
    void Serve(const std::string& key, std::optional<json> value) {
        std::lock_guard lock(m_mutex);
        if (value)
            m_values[key] = *value;
        else
            m_values.erase(key);
    }
    void Hold(const std::string& key, std::shared_ptr<testsupport::ReplyGate> gate) {
        std::lock_guard lock(m_mutex);
        m_gates[key] = std::move(gate);
    }

    // Home shown, the catalogue loaded, the player's id known: the contests ask for their editions.
    void Boot() {
        env.ui().ShowWindow(UIWindowType::Home_Page);
        env.driver().Frame();
        // The game makes the managers before the catalogue loads; here the catalogue came first.
        random();
        painter();
        Messenger<>::Broadcast<MessageDefines::OnLoadAllLevelData>();
        Messenger<>::Broadcast<MessageDefines::OnGetUserId>();
    }

    // Frames until `done`, pausing for the server between them.
    bool Until(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            env.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Tick(double seconds = 0.25) { env.driver().engine().Tick(seconds); }
    // `seconds` of game and real time, in quarter seconds, letting replies in on the way.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Frames until every request sent so far was answered and handled.
    void Settle() {
        const size_t want = order->sent.size();
        Until([&] { return server.Requests().size() >= want; });
        for (int i = 0; i < 100; ++i) {
            env.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    double DeviceNow() const { return static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0; }

    RandomLevelActivityManager& random() { return *RandomLevelActivityManager::Instance(); }
    SuperPainterActivityManager& painter() { return *SuperPainterActivityManager::Instance(); }

    hometest::HomeEnv env;
    fwtest::RecordedDeviceServices device;  // the reward popup's vibration
    testsupport::TestHttpServer server;
    std::shared_ptr<SendOrder> order;

private:
    std::optional<testsupport::ScriptedReply> Answer(const testsupport::RecordedRequest& r) {
        const json body = json::parse(r.body, nullptr, false);
        std::vector<std::string> keys;
        for (const char* field : {"quest", "notify", "send"}) {
            if (!body.is_object() || !body.contains(field)) continue;
            const json& part = body[field];
            if (part.is_array())
                for (const auto& k : part)
                    if (k.is_string()) keys.push_back(k.get<std::string>());
            if (part.is_object())
                for (const auto& [k, v] : part.items()) keys.push_back(k);
        }
        std::lock_guard lock(m_mutex);
        json data = json::object();
        std::shared_ptr<testsupport::ReplyGate> gate;
        for (const auto& k : keys) {
            if (auto it = m_values.find(k); it != m_values.end()) data[k] = it->second;
            if (auto g = m_gates.find(k); g != m_gates.end()) gate = g->second;
        }
        const std::string text = json{{"code", 1}, {"data", data}}.dump();
        if (gate) return testsupport::ScriptedReply::Held(gate, text);
        return testsupport::ScriptedReply::Json(text);
    }

    std::mutex m_mutex;
    std::map<std::string, json> m_values;
    std::map<std::string, std::shared_ptr<testsupport::ReplyGate>> m_gates;
};

}  // namespace contesttest
