// The social account: the login record kept out of the preference store and out of the log,
// the start-up check of its expiry, the profile's report to the server, the friend list, the
// picture address built only from a numeric id, and logout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/SocialLogin.h"
#include "tests/backend/BackendTest.h"
#include "tests/backend/social/SocialTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::platform::DesktopSocialLogin;

// Runs the social account on the desktop login and SDK objects, whose fields the tests set to
// choose each result. The manager's state is static, so it is reset both before and after a test.
class SocialAccountTest : public betest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // Clears the static state that an earlier test may have left, before the login and SDK
        // objects are installed.
        MyFaceBookManager::ResetForTest();
        tarvolen::User_Data u;
        u.UserID = "p-1";
        tarvolen::ServerGameData::Instance()->SetUser(u);
        engine::platform::SocialLogin::SetInstance(login);
        engine::platform::FacebookSdk::SetInstance(sdk);
        // Picture downloads of the start-up check go to a closed loopback port, never outside.
        savedHost = MyFaceBookManager::GraphHost();
        // GraphHost() returns a reference, so this assignment changes the host for all later
        // calls. The old value has to be saved first for TearDown to restore.
        MyFaceBookManager::GraphHost() = "https://127.0.0.1:9";
    }
    // Removes the installed objects and puts the static state and host back before the base
    // fixture closes down.
    void TearDown() override {
        engine::platform::SocialLogin::SetInstance(nullptr);
        engine::platform::FacebookSdk::SetInstance(nullptr);
        MyFaceBookManager::ResetForTest();
        MyFaceBookManager::GraphHost() = savedHost;
        BackendFixture::TearDown();
    }
    // Runs a fixed number of frames, enough for the login and profile callbacks in these tests. It
    // does not wait for the server, so checks on sent reports need TickUntil or DeliverEverything
    // as well.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    // The "send" object of every "/v3/usersend" request that reached the server.
    std::vector<nlohmann::json> Sends() {
        std::vector<nlohmann::json> out;
        // Other requests may reach the server too, so just those for this path are parsed. The
        // report is the nested "send" object, not the whole body.
        for (const auto& r : server.Requests())
            if (r.path == "/v3/usersend") out.push_back(nlohmann::json::parse(r.body)["send"]);
        return out;
    }
    // Logs in through the public call and runs frames until the callback has come. A failed ASSERT
    // leaves this helper only, and the calling test goes on.
    void LogIn() {
        login->outcome = DesktopSocialLogin::Outcome::LoggedIn;
        bool ok = false;
        MyFaceBookManager::FBLogin([&](const std::string&) { ok = true; }, nullptr);
        Frames();
        ASSERT_TRUE(ok);
    }

    testsupport::LogCapture log;
    std::string savedHost;
    // Shared with the installed instance, so a test can change the outcome, token or profile
    // between calls.
    std::shared_ptr<DesktopSocialLogin> login = std::make_shared<DesktopSocialLogin>();
    std::shared_ptr<engine::platform::DesktopFacebookSdk> sdk =
        std::make_shared<engine::platform::DesktopFacebookSdk>();
};

// Follows the token from login to its file and on to the server's report, checking that it turns
// up nowhere else along the way.
TEST_F(SocialAccountTest, LoginKeepsTheTokenInAFileOfTheUsersOnlyAndNeverInTheLogOrTheStore) {
    login->token = "SECRET-TOKEN-42";
    LogIn();
    EXPECT_FALSE(PlayerPrefs::HasKey("FBAccessToken"));
    const std::string file = MyFaceBookManager::AccessTokenFile();
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(store->FilePath()).parent_path()) << "beside the store";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask removes the file type bits that stat also returns. 0600 means read and write for
    // the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(MyFaceBookManager::ReadAccessTokenRecord().find("SECRET-TOKEN-42"), std::string::npos);
    EXPECT_TRUE(MyFaceBookManager::bIsFacebookLogin());
    EXPECT_TRUE(log.Contains("Facebook FbPermissions: public_profile"));
    EXPECT_TRUE(log.Contains("Facebook FbPermissions: email"));

    // The profile's report carries the token to the server, as the server needs it.
    login->profileJson = R"({"id":"777","name":"Ann"})";
    MyFaceBookManager::FBGetUserInfo(nullptr);
    // The report travels over the network, so a fixed number of frames would not be enough.
    ASSERT_TRUE(TickUntil([&] { return !Sends().empty(); }));
    auto send = Sends().back();
    EXPECT_EQ(send["fbToken"], "SECRET-TOKEN-42");
    EXPECT_EQ(send["fbName"], "Ann");
    // The address is built from the profile's numeric id, here 777, on the host set by the
    // fixture.
    EXPECT_EQ(send["fbUrl"], MyFaceBookManager::GraphHost() + "/777/picture?type=large");
    EXPECT_EQ(send["friends"], "1#2#3#4#5#6#7#8#9#10");
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), "Ann");
    EXPECT_EQ(PlayerPrefs::GetString("SettingFBIconUrl"), send["fbUrl"].get<std::string>());
    // Searched at the end, so the lines written by both the login and the profile report are
    // covered.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("SECRET-TOKEN-42"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Ann"), std::string::npos) << "no profile text in the log: " << line.text;
    }
}

// Asking for the login state is enough to move the old record: afterwards the preference key is
// gone and the record is read from its new place.
TEST_F(SocialAccountTest, APlainRecordOfAnOlderBuildMovesOutOfTheStore) {
    PlayerPrefs::SetString("FBAccessToken", R"({"expiration_timestamp":"4102444800"})");
    EXPECT_TRUE(MyFaceBookManager::bIsFacebookLogin());
    EXPECT_FALSE(PlayerPrefs::HasKey("FBAccessToken"));
    EXPECT_NE(MyFaceBookManager::ReadAccessTokenRecord().find("4102444800"), std::string::npos);
}

// Both ways of not logging in must call the failure callback once, leave no login behind and keep
// the platform's error text out of the log.
TEST_F(SocialAccountTest, FailedOrCancelledLoginStoresNothingAndLogsNoErrorText) {
    for (auto outcome : {DesktopSocialLogin::Outcome::Cancelled, DesktopSocialLogin::Outcome::Failed}) {
        login->outcome = outcome;
        login->failure = "account jane@example.test is locked";
        bool cancelled = false;
        std::string error;
        int failures = 0;
        // The calls are counted instead of just noted, so a failure reported twice would show.
        MyFaceBookManager::FBLogin(nullptr, [&](bool c, const std::string& e) {
            ++failures;
            cancelled = c;
            error = e;
        });
        Frames();
        EXPECT_EQ(failures, 1);
        // The flag tells the two outcomes apart: true for a cancelled login, false for a failed
        // one.
        EXPECT_EQ(cancelled, outcome == DesktopSocialLogin::Outcome::Cancelled);
        EXPECT_FALSE(MyFaceBookManager::bIsFacebookLogin());
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("jane@"), std::string::npos) << line.text;
}

// Runs the start-up check on four stored records and checks the login state and the number of
// reports for each.
TEST_F(SocialAccountTest, StartUpCheckLogsOutAtTheExpirySecondAndReportsTwiceBeforeIt) {
    // Records hold whole seconds while the clock gives milliseconds, so 1767225600999 would become
    // 1767225600.
    const int64_t now = clock->UtcMillis() / 1000;
    struct Case {
        const char* name;
        std::string record;
        bool staysLoggedIn;
        size_t reports;
    };
    // The expiry second itself already counts as expired, while 60 seconds later keeps the login
    // and sends two reports. A record without an expiry also keeps it but sends none, and an
    // unreadable one is logged out.
    const std::vector<Case> cases = {
        {"expires this second", R"({"expiration_timestamp":")" + std::to_string(now) + "\"}", false, 0},
        {"expires later", R"({"expiration_timestamp":")" + std::to_string(now + 60) + "\"}", true, 2},
        {"no expiry", R"({"access_token":"x"})", true, 0},
        {"unreadable", "{not json", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case afresh: old requests would be added to this case's count, and an SDK
        // still marked as initialised would not show a real start-up.
        server.ClearRequests();
        sdk->initialized = false;
        login->initSucceeds = true;
        login->loggedIn = true;  // the SDK kept its own login
        login->profileJson = R"({"id":"55","name":"Bo"})";
        // Written before InitFBSDK, since the check at start-up judges the stored record.
        MyFaceBookManager::WriteAccessTokenRecord(c.record);
        MyFaceBookManager::InitFBSDK();
        Frames();
        // Cases without reports have nothing to wait for and would run into the wait's limit.
        if (c.reports) {
            ASSERT_TRUE(TickUntil([&] { return Sends().size() >= c.reports; }));
        }
        // Lets anything still on its way arrive, so a surplus report would break the exact count
        // below.
        DeliverEverything();
        EXPECT_EQ(MyFaceBookManager::bIsFacebookLogin(), c.staysLoggedIn);
        EXPECT_EQ(Sends().size(), c.reports);
        for (const auto& s : Sends()) EXPECT_EQ(s["fbToken"], "-1") << "the start-up check forgets the token";
    }
}

// Turns the stored list, joined by "#", into a JSON array of strings without repeats.
TEST_F(SocialAccountTest, FriendIdsAreDistinctInFirstSeenOrder) {
    struct Case {
        std::optional<std::string> stored;
        std::string json;
    };
    // In "3#3#5" the second 3 is dropped. "-1" and an empty value both mean no friends, whereas a
    // missing key gives the ids 1 to 9, so empty and missing must not be treated alike.
    const std::vector<Case> cases = {
        {"3#3#5", R"(["3","5"])"},
        {"-1", "[]"},
        {"", "[]"},
        {std::nullopt, R"(["1","2","3","4","5","6","7","8","9"])"},
    };
    for (const auto& c : cases) {
        if (c.stored)
            PlayerPrefs::SetString("FBFriendList", *c.stored);
        else
            PlayerPrefs::DeleteKey("FBFriendList");
        EXPECT_EQ(MyFaceBookManager::GetFacebookFriend(), c.json) << c.stored.value_or("(missing)");
    }
}

// The id becomes part of an address, so anything but plain digits gives an empty string instead of
// a changed path or query.
TEST_F(SocialAccountTest, OnlyANumericIdMakesAPictureAddress) {
    EXPECT_EQ(MyFaceBookManager::PictureUrlOf("1234"),
              MyFaceBookManager::GraphHost() + "/1234/picture?type=large");
    // Covers an empty id, extra path parts, a query, letters, a fragment and a leading space. The
    // last one uses full-width digits, which look numeric but are not ASCII.
    for (const char* id : {"", "12/../evil", "12?x=1", "abc", "12#", " 12", "１２"})
        EXPECT_EQ(MyFaceBookManager::PictureUrlOf(id), "") << id;
    // A profile with such an id is stored by name only: no report, no address.
    LogIn();
    login->profileJson = R"({"id":"1/../../x","name":"Cy"})";
    MyFaceBookManager::FBGetUserInfo(nullptr);
    Frames();
    // Everything pending is delivered first, so an empty list means that no report was sent, not
    // that one is late.
    DeliverEverything();
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(PlayerPrefs::GetString("SettingFBIconUrl"), "");
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), "Cy");
}

// A profile name fills the setting only while the player has none, and its length is counted in
// characters.
TEST_F(SocialAccountTest, AProfileNameNeverReplacesAChosenOneAndIsCutToThirtyCharacters) {
    LogIn();
    PlayerPrefs::SetString("SettingUserName", "Mine");
    login->profileJson = R"({"id":"1","name":"Theirs"})";
    MyFaceBookManager::FBGetUserInfo(nullptr);
    Frames();
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), "Mine");

    // With a name still stored, the next profile's name would be ignored and its cutting could not
    // be seen.
    PlayerPrefs::DeleteKey("SettingUserName");
    // 31 characters, each three bytes long: cut to 30 whole characters.
    std::string longName;
    for (int i = 0; i < 31; ++i) longName += "名";
    login->profileJson = nlohmann::json{{"id", "1"}, {"name", longName}}.dump();
    MyFaceBookManager::FBGetUserInfo(nullptr);
    Frames();
    // The name has 31 times 3, or 93 bytes. Thirty whole characters are 90 bytes, so a cut at 30
    // bytes would fail here.
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), longName.substr(0, 90));
}

// Fills in everything an account leaves behind, logs out, and then checks what is removed, what is
// emptied and what stays.
TEST_F(SocialAccountTest, LogoutForgetsTheAccountButKeepsTheChosenIconAndName) {
    LogIn();
    PlayerPrefs::SetString("SettingIcon", "FacebookIcon");
    PlayerPrefs::SetString("SettingUserName", "Dee");
    PlayerPrefs::SetString("FBFriendList", "1#2");
    PlayerPrefs::SetString("SettingFBIconUrl", "https://x/1");
    MyFaceBookManager::SuccessGetFBImage(socialtest::Png(8, 8));
    const fs::path picture = fs::path(engine::Paths::DataDir()) / "1.png";
    // Confirms that the picture was really written. Otherwise its absence after logout would prove
    // nothing.
    ASSERT_TRUE(fs::exists(picture));
    MyFaceBookManager::Logout();
    EXPECT_FALSE(MyFaceBookManager::bIsFacebookLogin());
    EXPECT_FALSE(fs::exists(MyFaceBookManager::AccessTokenFile()));
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_EQ(MyFaceBookManager::m_FBImageIcon, nullptr);
    // The "?" default tells an emptied key from a removed one. Logout must store an empty list,
    // because a missing key would bring back the default friend ids.
    EXPECT_EQ(PlayerPrefs::GetString("FBFriendList", "?"), "");
    EXPECT_EQ(PlayerPrefs::GetString("SettingFBIconUrl", "?"), "");
    // The icon choice and the name are the player's own settings, so they outlast the account they
    // were used with.
    EXPECT_EQ(PlayerPrefs::GetString("SettingIcon"), "FacebookIcon");
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), "Dee");
    // The platform's own login has to end too, and with a single call.
    EXPECT_EQ(login->CountOf("LogOut"), 1u);
}

}  // namespace
