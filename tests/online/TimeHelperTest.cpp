// The corrected clock and the day-change check, over the loopback server.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "backend/api/Networker.h"
#include "online/TimeHelper.h"
#include "tests/online/OnlineTest.h"

namespace {

using namespace onlinetest;
using testsupport::ScriptedReply;
using Ms = std::chrono::milliseconds;

constexpr const char* kNotify = "/v3/usernotify";

int64_t Corrected() {
    return (TimeHelper::GetDateTimeNow() - TimeHelper::EARLIEST).count();
}

// A day-change reply: the server's time (as received, before the lead) and the flag.
std::string Reply(int64_t serverTime, int nextDay) {
    return R"({"code":1,"data":{"ServerTime":")" + std::to_string(serverTime) + R"(","NextDay":)" +
           std::to_string(nextDay) + "}}";
}

class TimeHelperTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Messenger<>::AddListener(MessageDefines::OnNextDay, &days, &DayCounter::Hear);
    }

    // Makes the clock's component; its first frame starts the day timer.
    TimeHelper* StartHelper() {
        TimeHelper* helper = TimeHelper::Instance();
        engine.Tick(0);
        return helper;
    }
    // Stores a server time so that the corrected clock reads `corrected` now.
    static void SetCorrectedNow(int64_t corrected) { StoreServerTime(corrected - kLead); }
    // A configuration without a client name makes the request layer raise before sending.
    void BreakRequestLayer() {
        auto config = betest::LoopbackConfig(server.BaseUrl());
        config.AndroidClientName.reset();
        tarvolen::Network::NetworkManager::Install(config);
    }
    void RepairRequestLayer() {
        tarvolen::Network::NetworkManager::Install(betest::LoopbackConfig(server.BaseUrl()));
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }

    // Requests the server got, once none is on its way any more (a request sent during a
    // step may not have reached the server yet).
    size_t Asked() {
        EXPECT_TRUE(AwaitReply());
        return server.RequestCount();
    }

    DayCounter days;
};

TEST_F(TimeHelperTest, DeviceClockUntilAServerTimeArrivesThenServerTimePlusElapsed) {
    // 2026-03-15 18:30:00.250 on the device.
    const int64_t device = kJan1 + 73 * kDayMs + (18 * 3600 + 30 * 60) * 1000 + 250;
    clock->SetUtcMillis(device);
    EXPECT_EQ(Corrected(), device);
    EXPECT_DOUBLE_EQ(TimeHelper::GetUTCSeconds(), device / 1000.0);
    EXPECT_EQ(TimeHelper::GetDays(), device / kDayMs);
    EXPECT_EQ(TimeHelper::GetTodayLeftTime(), Ms((5 * 3600 + 29 * 60 + 58) * 1000 + 750));
    EXPECT_DOUBLE_EQ(TimeHelper::GetLocalUTCSeconds(), device / 1000.0 - 10.0);

    // The server is two days and 10 minutes ahead of the device.
    const int64_t serverTime = device + 2 * kDayMs + 600000;
    StoreServerTime(serverTime);
    Jump(60);
    EXPECT_DOUBLE_EQ(TimeHelper::GetUTCSeconds(), (serverTime + kLead) / 1000.0 + 60);
    EXPECT_EQ(TimeHelper::GetDays(), (serverTime + kLead + 60000) / kDayMs);
    EXPECT_EQ(TimeHelper::lunchTime().time_since_epoch(), Ms(device));
    // 23:59:59 of the server's date: 18:40:05.250 + 60 s is 5:18:53.750 before it.
    EXPECT_EQ(TimeHelper::GetTodayLeftTime(), Ms((5 * 3600 + 18 * 60 + 53) * 1000 + 750));
    // Never corrected.
    EXPECT_DOUBLE_EQ(TimeHelper::GetLocalUTCSeconds(), (device + 60000) / 1000.0 - 10.0);
}

TEST_F(TimeHelperTest, EveryStoredServerTimeMovesTheReferenceSoTheClockNeverRunsAhead) {
    const int64_t t1 = kJan1 + 3 * kDayMs;
    StoreServerTime(t1);
    Jump(100);
    EXPECT_EQ(Corrected(), t1 + kLead + 100000);

    // Another writer (a sign-in reply) stores a fresh time 100 s later.
    const int64_t t2 = t1 + 100000;
    StoreServerTime(t2);
    EXPECT_EQ(Corrected(), t2 + kLead);  // not t2 + lead + 100 s
    Jump(60);
    EXPECT_EQ(Corrected(), t2 + kLead + 60000);
    EXPECT_EQ(TimeHelper::lunchTime().time_since_epoch(), Ms(kJan1 + 100000));
}

TEST_F(TimeHelperTest, StaleServerTimeAfterMidnightLeavesANegativeDayButWaitsNoLessThanTenSeconds) {
    // Received at 23:00:00, then 1.5 h pass on the device without a fresh one: 00:30:00.
    SetCorrectedNow(kJan1 + 23 * 3600 * 1000);
    Jump(5400);
    EXPECT_EQ(TimeHelper::GetTodayLeftTime(), -Ms((30 * 60 + 1) * 1000));
    EXPECT_EQ(TimeHelper::GetTodayLeftTimeForDelay(), Ms(0));

    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 1810000, 0)));
    StartHelper();
    Step(9.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);
    EXPECT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
}

TEST_F(TimeHelperTest, OnNextDayFiresOnceTenSecondsAfterTheDayEndsByTheCorrectedClock) {
    // The device reads 00:00:00 and the server 23:59:40 of the same date.
    SetCorrectedNow(kJan1 + kDayMs - 20000);
    const int64_t jan2 = kJan1 + kDayMs;
    server.Script(kNotify, ScriptedReply::Json(Reply(jan2 + 9000 - kLead, 1)));
    server.Script(kNotify, ScriptedReply::Json(Reply(jan2 + kDayMs + 9000 - kLead, 1)));
    StartHelper();

    Step(28.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);
    ASSERT_EQ(InFlight(), 1u);
    EXPECT_EQ(Corrected(), jan2 + 9000);  // 00:00:09, 10 s after 23:59:59
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    ASSERT_EQ(Asked(), 1u);
    const auto request = server.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_NE(request.body.find(R"("notify":{"ServerTime":"","NextDay":""})"), std::string::npos)
        << request.body;
    EXPECT_EQ(tarvolen::ServerGameData::Instance()->serverTime(), jan2 + 9000);

    // The timer is armed for the next day end only: nothing in the hours between.
    Jump(12 * 3600);
    Jump(12 * 3600 - 0.25);
    EXPECT_EQ(InFlight(), 0u);
    EXPECT_EQ(days.heard, 1);
    Step(0.25);
    ASSERT_EQ(InFlight(), 1u);
    EXPECT_EQ(Corrected(), jan2 + kDayMs + 9000);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 2);  // the next day is announced in turn
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(TimeHelperTest, NextDayWithoutListenersIsNoErrorAndRestartsTheTimer) {
    Messenger<>::RemoveAllListener(MessageDefines::OnNextDay);
    SetCorrectedNow(kJan1 + kDayMs - 1000);  // 23:59:59
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 10000 - kLead, 1)));
    StartHelper();
    Step(10);
    ASSERT_TRUE(AwaitReply());
    testsupport::LogCapture log;
    Step(40);  // no retry, no error
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    Jump(kDayMs / 1000.0);
    EXPECT_EQ(InFlight(), 1u);  // the next day's check
}

TEST_F(TimeHelperTest, AFailedRequestIsAskedAgainAfterThirtySecondsOfGameTime) {
    SetCorrectedNow(kJan1 + kDayMs - 5000);  // 23:59:55: asked after 14 s
    server.Script(kNotify, ScriptedReply::Status(500));
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 40000, 1)));
    StartHelper();
    Step(14);
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 0);

    // Game time, not device time: a paused game holds the retry.
    engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(InFlight(), 0u);
    engine::Time::SetTimeScale(1);
    Step(29.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    Step(31);
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(TimeHelperTest, RepliesWithoutAReadableServerTimeCountAsFailures) {
    const char* bodies[] = {
        R"({"code":1,"data":{"NextDay":1}})",
        R"({"code":1,"data":{"ServerTime":"soon","NextDay":1}})",
        R"({"code":1,"data":{"ServerTime":"","NextDay":1}})",
        R"({"code":1,"data":{"ServerTime":1.8e12,"NextDay":1}})",
        R"({"code":1,"data":{"ServerTime":"99999999999999999999","NextDay":1}})",
        R"({"code":1,"data":{"ServerTime":null,"NextDay":1}})",
        R"({"code":1,"data":5})",
        R"({"code":1})",
        R"({"code":0,"msg":"busy"})",
        "not json",
    };
    const int64_t stored = kJan1 + kDayMs - 5000;
    SetCorrectedNow(stored);
    for (const char* body : bodies) server.Script(kNotify, ScriptedReply::Json(body));
    StartHelper();
    Step(14);
    for (const char* body : bodies) {
        // Each failure asks again 30 s later, without limit.
        ASSERT_EQ(InFlight(), 1u) << body;
        ASSERT_TRUE(AwaitReply()) << body;
        Step(29.75);
        EXPECT_EQ(InFlight(), 0u) << body;
        Step(0.25);
    }
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 0);
    EXPECT_EQ(tarvolen::ServerGameData::Instance()->serverTime(), stored);
}

// Holds the loopback server's replies until the test lets each one go.
class Gate {
public:
    void Open(std::string body) {
        std::lock_guard lock(m_mutex);
        m_body = std::move(body);
        m_open = true;
        m_cv.notify_all();
    }
    ScriptedReply Wait() {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(4), [&] { return m_open; });
        m_open = false;
        return m_body == "500" ? ScriptedReply::Status(500) : ScriptedReply::Json(m_body);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    std::string m_body;
};

TEST_F(TimeHelperTest, ARestartWhileARequestIsOnItsWaySendsNoSecondRequest) {
    auto gate = std::make_shared<Gate>();
    server.SetHandler([gate](const testsupport::RecordedRequest&) { return std::optional(gate->Wait()); });
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    TimeHelper* helper = StartHelper();
    Step(10);
    ASSERT_EQ(InFlight(), 1u);

    // A sign-in reply with a stale time restarts the timer, which ends while the first waits.
    SetCorrectedNow(kJan1 + kDayMs - 30000);
    Jump(60);
    helper->StartCallNextDay();
    Step(10);
    EXPECT_EQ(InFlight(), 1u);

    gate->Open(Reply(kJan1 + kDayMs + 80000, 1));
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    Step(31);
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(InFlight(), 0u);
}

TEST_F(TimeHelperTest, ARestartCancelsThePendingRetryAndTheDayIsAnnouncedOnce) {
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    server.Script(kNotify, ScriptedReply::Status(500));
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 20000, 1)));
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 60000, 1)));
    TimeHelper* helper = StartHelper();
    Step(10);
    ASSERT_TRUE(AwaitReply());  // failed: a retry waits 30 s

    // The start-up sign-in stores a stale time and restarts the timer: 10 s, not 30.
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    helper->StartCallNextDay();
    Step(10);
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    Step(25);  // past the cancelled retry's moment
    EXPECT_EQ(Asked(), 2u);

    // A later reply of the same day with NextDay 1 (a restart on a stale time again) is
    // not a second day change.
    SetCorrectedNow(kJan1 + kDayMs - 3000);
    helper->StartCallNextDay();
    Step(12);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(Asked(), 3u);
    EXPECT_EQ(days.heard, 1);
}

TEST_F(TimeHelperTest, AFailureWhileARetryWaitsAddsNoSecondRetry) {
    auto gate = std::make_shared<Gate>();
    server.SetHandler([gate](const testsupport::RecordedRequest&) { return std::optional(gate->Wait()); });
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    TimeHelper* helper = StartHelper();
    Step(10);
    ASSERT_EQ(InFlight(), 1u);

    // Restarted (stale time) while the first request waits; the first then fails.
    SetCorrectedNow(kJan1 + kDayMs - 30000);
    Jump(60);
    helper->StartCallNextDay();
    gate->Open("500");
    ASSERT_TRUE(AwaitReply());  // retry due in 30 s
    Step(10);                   // the restarted timer asks, and fails too
    ASSERT_EQ(InFlight(), 1u);
    gate->Open("500");
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(Asked(), 2u);

    Step(19.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);  // the one retry
    ASSERT_EQ(InFlight(), 1u);
    gate->Open("500");
    ASSERT_TRUE(AwaitReply());
    Step(15);  // where a second retry would have asked
    EXPECT_EQ(Asked(), 3u);

    Step(15);  // the retry of the third failure
    ASSERT_EQ(InFlight(), 1u);
    gate->Open(Reply(kJan1 + kDayMs + 120000, 1));
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    EXPECT_EQ(Asked(), 4u);
}

TEST_F(TimeHelperTest, AListenerThatRaisesDoesNotEndTheDayCheck) {
    auto raising = framework::Delegate<void()>::Bind([] { throw std::runtime_error("listener failed"); });
    Messenger<>::AddListener(MessageDefines::OnNextDay, raising);
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 10000 - kLead, 1)));
    testsupport::LogCapture log;
    StartHelper();
    Step(10);
    ASSERT_TRUE(AwaitReply());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener failed"));
    Jump(kDayMs / 1000.0);
    EXPECT_EQ(InFlight(), 1u);  // the next day's check is armed all the same
}

TEST_F(TimeHelperTest, ARequestLayerThatCannotSendStillRetries) {
    BreakRequestLayer();
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    testsupport::LogCapture log;
    StartHelper();
    Step(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the day-change request could not be sent"));

    RepairRequestLayer();
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 40000, 1)));
    Step(29.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
}

// Every attempt of a layer that keeps failing leads to the next one, 30 s later: the retry that
// fails again schedules its own successor.
TEST_F(TimeHelperTest, ARequestLayerThatKeepsFailingRetriesEveryThirtySeconds) {
    BreakRequestLayer();
    SetCorrectedNow(kJan1 + kDayMs - 1000);
    testsupport::LogCapture log;
    auto attempts = [&log] {
        return log.Count(engine::LogLevel::Error, "the day-change request could not be sent");
    };
    StartHelper();
    Step(10);
    ASSERT_EQ(attempts(), 1u);

    Step(29.75);
    EXPECT_EQ(attempts(), 1u);
    Step(0.25);  // the first retry fails the same way
    ASSERT_EQ(attempts(), 2u);
    // The batch that could not go out was emptied all the same, so pushing its keys again is
    // no repeat.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, tarvolen::Networker::kRepeatKeyError));

    RepairRequestLayer();
    server.Script(kNotify, ScriptedReply::Json(Reply(kJan1 + kDayMs + 70000, 1)));
    Step(29.75);
    EXPECT_EQ(InFlight(), 0u);
    Step(0.25);  // and still leads to a second one
    ASSERT_EQ(InFlight(), 1u);
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(days.heard, 1);
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(attempts(), 2u);
}

}  // namespace
