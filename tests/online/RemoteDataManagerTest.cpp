// The remote user flags over the loopback server.
#include <gtest/gtest.h>

#include <string>

#include "framework/storage/CommonDataManager.h"
#include "online/RemoteDataManager.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/online/OnlineTest.h"

namespace {

using testsupport::ScriptedReply;

constexpr const char* kUpload = "/tbc/user/upload_user_data/u-5";
constexpr const char* kSync = "/tbc/user/user_data/u-5";

class RemoteDataManagerTest : public onlinetest::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The base fixture signs in u-9 on ServerGameData, while the paths above end in u-5. A
        // request that meets its scripted reply therefore took its id from here.
        common().SetUserID("u-5");
    }
    static CommonDataManager& common() { return CommonDataManager::Instance(); }
    // What the setter stored (the getter answers true whatever is stored).
    static bool StoredRateUs() { return common().GetValue<bool>(CommonDataManager::KEY_HAS_RATEUS, true); }
    bool AwaitRequests(size_t n) {
        // The server's count runs on through the whole test, so n is the total so far, not the
        // number of new requests. The count alone could be reached before the reply is back, so
        // the wait also needs nothing in flight.
        return Pump([&] { return server.RequestCount() >= n && InFlight() == 0; });
    }
};

TEST_F(RemoteDataManagerTest, RateUploadAppliesWhatTheReplyCarries) {
    struct Case {
        const char* name;
        const char* reply;
        bool rateBefore;
        bool rateAfter;
        const char* badge;
        const char* cloth;
        bool warns;
    };
    // Missing keys and empty lists are passed over silently, while a wrong type or a body that is
    // no JSON object also logs a warning. In the first two rows the flag starts opposite to its
    // expected value, so a reply that was ignored would show.
    const Case cases[] = {
        {"rate_us 0 clears the flag", R"({"rate_us":0})", true, false, "old-b", "old-c", false},
        {"rate_us above 0 sets it, lists are stored",
         R"({"rate_us":2,"user_badge_list":"b1,b2","user_cloth_list":"c9"})", false, true, "b1,b2", "c9",
         false},
        {"missing keys leave everything", R"({"login_facebook":1})", false, false, "old-b", "old-c", false},
        {"an empty list does not overwrite", R"({"user_badge_list":"","user_cloth_list":"c2"})", true, true,
         "old-b", "c2", false},
        {"a value of the wrong type is left out", R"({"rate_us":"often","user_badge_list":7})", true, true,
         "old-b", "old-c", true},
        {"not a JSON object", R"(["rate_us",0])", true, true, "old-b", "old-c", true},
        {"not JSON", "rate_us=0", true, true, "old-b", "old-c", true},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        // Each case writes its starting values again, because the reply before it may have changed
        // the store.
        common().SetHasRateUs(c.rateBefore);
        common().SetUserBadgeList("old-b");
        common().SetUserClothList("old-c");
        // The reply has to be in place before the upload asks for it.
        server.Script(kUpload, ScriptedReply::Json(c.reply));
        // A capture per case keeps one case's warnings out of the next one's count.
        testsupport::LogCapture log;
        RemoteDataManager::Instance().UploadRateStatus(true);
        // The running total goes from 1 to 7 over the cases; stopping on a failure keeps later
        // cases from being matched with the wrong request.
        ASSERT_TRUE(AwaitRequests(++sent)) << c.name;
        EXPECT_EQ(StoredRateUs(), c.rateAfter) << c.name;
        EXPECT_EQ(common().UserBadgeList(), c.badge) << c.name;
        EXPECT_EQ(common().UserClothList(), c.cloth) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns) << c.name;
    }
    // Each case uploads true, so the last request stands for them all: the bool travels as the
    // number 1.
    const auto r = server.Last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_NE(r.body.find(R"("data":{"rate_us":1})"), std::string::npos) << r.body;
}

TEST_F(RemoteDataManagerTest, ReplyTextsGoToTheDebugLogOnly) {
    // The "{0}" would be altered if the reply were ever used as a format string; the log and the
    // stored list must both keep it as it is.
    const std::string reply = R"({"rate_us":1,"user_cloth_list":"c{0}"})";
    server.SetDefaultReply(ScriptedReply::Json(reply));
    {
        // This capture ends with the block, so the second round is checked against a log of its
        // own.
        testsupport::LogCapture log;
        RemoteDataManager::Instance().UploadRateStatus(false);
        RemoteDataManager::Instance().UploadLoginFaceBookStatus(true);
        ASSERT_TRUE(AwaitRequests(2));
        EXPECT_FALSE(log.Contains("UpdateUser"));  // the debug log is off
    }
    fwtest::DebugLogOn on;
    testsupport::LogCapture log;
    RemoteDataManager::Instance().UploadRateStatus(false);
    RemoteDataManager::Instance().UploadLoginFaceBookStatus(true);
    // Two requests from the first round and two from this one.
    ASSERT_TRUE(AwaitRequests(4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UpdateUserRateUs: " + reply));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UpdateUserHasFacebookLogin: " + reply));
    // The two uploads travel side by side; either may arrive first.
    size_t facebook = 0;
    for (const auto& r : server.Requests())
        if (r.body.find(R"("data":{"login_facebook":1})") != std::string::npos) ++facebook;
    // One from each round, since both rounds upload the Facebook login as true.
    EXPECT_EQ(facebook, 2u);
    EXPECT_EQ(common().UserClothList(), "c{0}");
}

TEST_F(RemoteDataManagerTest, FailedUploadChangesNothingAndIsNotRetried) {
    common().SetHasRateUs(false);
    // The failed reply carries rate_us 1 while the stored flag is false, so applying the body in
    // spite of the status would show.
    server.Script(kUpload, ScriptedReply::Status(500, R"({"rate_us":1})"));
    RemoteDataManager::Instance().UploadRateStatus(true);
    ASSERT_TRUE(AwaitRequests(1));
    // A minute passes in 240 frames of 0.25 s, giving a timed retry the chance to fire before the
    // requests are counted again.
    Step(60);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FALSE(StoredRateUs());
}

TEST_F(RemoteDataManagerTest, LoadingUserInfoMarksItAnsweredEvenOnFailure) {
    auto& remote = RemoteDataManager::Instance();
    // The flag has to start false, or the check after the failed load would prove nothing.
    EXPECT_FALSE(remote.HasLoadUserInfo());
    server.Script(kSync, ScriptedReply::Status(503));
    remote.LoadRemoteUserInfo();
    ASSERT_TRUE(AwaitRequests(1));
    // The flag means that the load was answered, not that it brought any data.
    EXPECT_TRUE(remote.HasLoadUserInfo());
    EXPECT_EQ(server.Last().method, "GET");

    // Stored as true first, so that the reply's 0 makes a visible change.
    common().SetHasRateUs(true);
    server.Script(kSync,
                  ScriptedReply::Json(R"({"rate_us":0,"user_badge_list":"gold","user_cloth_list":"hat"})"));
    // A load that was already answered can be asked for again, and its reply goes to the same
    // stored values as an upload's.
    remote.LoadRemoteUserInfo();
    ASSERT_TRUE(AwaitRequests(2));
    EXPECT_FALSE(StoredRateUs());
    EXPECT_EQ(common().UserBadgeList(), "gold");
    EXPECT_EQ(common().UserClothList(), "hat");
    EXPECT_TRUE(remote.HasLoadUserInfo());
}

}  // namespace
