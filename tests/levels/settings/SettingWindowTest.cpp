// The settings window under the UI driver, opened from the home window's button, with the
// request layer on a loopback server of the test's own: the switches, the profile card, the
// 24-hour rename rule, the avatar choice, and login and logout with the social stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/social/WebPicture.h"
#include "backend/sync/ServerGameData.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/SocialLogin.h"
#include "engine/resources/Paths.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/events/Messenger.h"
#include "levels/settings/SettingWindow.h"
#include "tests/levels/home/HomeTestSupport.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using engine::PlayerPrefs;
using engine::platform::DesktopSocialLogin;
using testsupport::ScriptedReply;

// Checks the settings window by what it leaves behind: sprites and texts on screen, values in the
// player preferences, and JSON bodies received by a server. The fixture points the network layer,
// the picture host and the data folder at its own resources, then shows the home window, from
// which OpenFromHome reaches settings. S builds paths inside the window, Tap presses them, and
// WaitForSends keeps frames running until requests arrive. The destructor resets the picture host,
// the login instance and the data folder. PngBytes builds just the start of a picture file, enough
// to carry its size.
std::string PngBytes(int w, int h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed because the text holds zero bytes; built from the bare
    // literal, the string would end at the first of them.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Writes each size as four bytes, highest first, as the PNG format wants: 50 becomes 0, 0, 0,
    // 50.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// Replaces process-wide state around each test, so a test that needs another name, login outcome
// or server reply sets it in its own body before opening the window.
class SettingWindowTest : public ::testing::Test {
protected:
    SettingWindowTest() {
        // The social picture is a file in the data folder: one of its own, so tests run side by
        // side never see another's picture.
        engine::Paths::SetDataDir(dataDir.Path());
        // The server has to run before BaseUrl is read, since the address goes into the network
        // configuration here and into the picture host further down.
        server.Start();
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "settings_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c);
        tarvolen::Network::request_detail::InstallCommonHeaders();
        // Eleven characters, one more than the card shows, so tests that keep this name see
        // "bcdefghijk" after the prefix.
        SetServerName("abcdefghijk");
        engine::platform::SocialLogin::SetInstance(login);
        MyFaceBookManager::ResetForTest();
        // GraphHost hands out a reference that the next line overwrites, so the old value must be
        // copied first for the destructor to restore.
        savedHost = MyFaceBookManager::GraphHost();
        MyFaceBookManager::GraphHost() = server.BaseUrl();
        tarvolen::WebPictures::AllowLoopbackHttpForTests(true);
        AudioManager::Instance()->LoadAudio();
        env.ui().ShowWindow(UIWindowType::Home_Page);
        env.driver().Frame();
    }
    // This body runs while the members are still alive, so the picture host stops pointing at the
    // server before the server is destroyed.
    ~SettingWindowTest() override {
        tarvolen::WebPictures::AllowLoopbackHttpForTests(false);
        MyFaceBookManager::GraphHost() = savedHost;
        MyFaceBookManager::ResetForTest();
        engine::platform::SocialLogin::SetInstance(nullptr);
        engine::Paths::SetDataDir("");
    }
    // Hands over a fresh record in which only the id and the name are filled. It may be called
    // between two openings of the window, as the card test does.
    static void SetServerName(const std::string& name) {
        tarvolen::User_Data u;
        u.UserID = "p-1";
        u.UserName = name;
        tarvolen::ServerGameData::Instance()->SetUser(u);
    }
    // Covers only children of the background. The window's title and close button lie directly
    // under "Panel", so tests reach those through env.P.
    std::string S(const std::string& child) {
        return env.P(UIWindowType::Setting_Page, "Panel/background/" + child);
    }
    bool Tap(const std::string& child) { return env.driver().Tap(S(child)); }
    void OpenFromHome() {
        ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "SettingButton")));
        ASSERT_TRUE(env.Open(UIWindowType::Setting_Page));
    }
    // Gives an empty string when the image or its sprite is absent, so a wrong path shows up as a
    // failed comparison instead of a null access.
    std::string SpriteOf(const std::string& child) {
        auto* img = env.driver().Get<engine::Image>(S(child));
        return img && img->sprite() ? img->sprite()->path : "";
    }
    // Ticks with real pauses until the server has `n` requests of the send route.
    std::vector<nlohmann::json> WaitForSends(size_t n) {
        // Gives up after 2000 rounds of at least 2 ms, about four seconds or more, and then
        // returns what it has. Callers therefore assert the size before they index the result.
        std::vector<nlohmann::json> out;
        for (int i = 0; i < 2000; ++i) {
            // Each round reads the server's whole request list again; without clearing, a request
            // seen in two rounds would be counted twice.
            out.clear();
            for (const auto& r : server.Requests())
                if (r.path == "/v3/usersend") out.push_back(nlohmann::json::parse(r.body)["send"]);
            if (out.size() >= n) break;
            // Frames must go on while waiting, so that game code which works per frame can
            // advance; the sleep gives the network real time.
            env.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return out;
    }
    // Checks that the window is open before reading its text, so a text left from an earlier toast
    // does not count as a showing one.
    bool ToastShows(const std::string& text) {
        return env.Open(UIWindowType::Lock_Page) &&
               env.driver().TextOf(env.P(UIWindowType::Lock_Page, "Panel/Text")) == text;
    }
    void CloseToast() {
        env.ui().CloseWindow(UIWindowType::Lock_Page);
        env.driver().Frame();
    }
    // A tap on the dim backdrop, above the frame of avatars.
    void CloseAvatars() {
        // Makes sure the backdrop is what lies under the point. If the layout moved and an avatar
        // lay there, the tap would choose it instead of closing the panel.
        ASSERT_EQ(env.driver().HitAt({540, 1700}),
                  env.driver().Find(S("ChangeIconPanel/ImageTransparentBG")));
        env.driver().TapAt({540, 1700});
    }
    // Needs settings open and the rename allowed at the current clock. The field is tapped before
    // typing because the driver's text has to reach a focused field. It stops at the confirm tap;
    // the outcome is left to the caller.
    void Rename(const std::string& name) {
        ASSERT_TRUE(Tap("ChangeNameButton"));
        ASSERT_TRUE(env.driver().IsActive(S("ChangeNamePanel")));
        ASSERT_TRUE(Tap("ChangeNamePanel/Image/InputField"));
        env.driver().Type(name);
        ASSERT_TRUE(Tap("ChangeNamePanel/Continue_Button"));
    }

    // Members are destroyed in reverse order, so the UI environment goes before the server and the
    // data folder it may still use.
    testsupport::TempDir dataDir;
    testsupport::TestHttpServer server;
    hometest::HomeEnv env;
    std::shared_ptr<DesktopSocialLogin> login = std::make_shared<DesktopSocialLogin>();
    std::string savedHost;
};

TEST_F(SettingWindowTest, TheCardShowsTheLastTenCharactersOfTheServerName) {
    struct Case {
        const char* server;
        const char* shown;
    };
    // Ten characters are shown whole; with eleven the leading "a" is dropped. The two rounds also
    // close the window in two ways, and the second shows that it can be opened again with a new
    // name.
    for (const Case& c :
         {Case{"abcdefghij", "tamberosk_abcdefghij"}, Case{"abcdefghijk", "tamberosk_bcdefghijk"}}) {
        SetServerName(c.server);
        OpenFromHome();
        EXPECT_EQ(env.driver().TextOf(S("userid_Name")), c.shown);
        EXPECT_EQ(env.driver().TextOf(S("userid_Text")), std::string("Id:") + c.shown);
        EXPECT_EQ(SpriteOf("ImageHeadIcon/Panel/ImageIcon"), "Sprites/UserIcons/1");
        EXPECT_EQ(env.driver().TextOf(S("FacebookButton/Panel/Text")), "Log in");
        EXPECT_EQ(env.driver().TextOf(S("Version")), "Ver." + engine::platform::AppInfo::Version());
        // The back key closes it the first time, the close button the second.
        if (c.server == std::string("abcdefghij")) {
            ASSERT_TRUE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
            Messenger<>::Broadcast<MessageDefines::OnClickSystemEscape>();
        } else {
            ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Setting_Page, "Panel/CloseButton")));
        }
        // Lets half a second of driver time pass, so the test does not require the window to be
        // gone on the very frame of the close.
        env.driver().Seconds(0.5);
        EXPECT_FALSE(env.Open(UIWindowType::Setting_Page));
    }
}

TEST_F(SettingWindowTest, EachSwitchIsStoredAndShown) {
    OpenFromHome();
    struct Case {
        const char* row;
        const char* key;
        std::function<bool()> isOpen;
    };
    const std::vector<Case> cases = {
        {"MusicRow/MusicSwitch", "isOpenMusic", [] { return AudioManager::Instance()->GetMusicIsOpen(); }},
        {"SoundRow/SoundSwitch", "isOpenVoice", [] { return AudioManager::Instance()->GetVoiceIsOpen(); }},
        {"VibrateRow/VibrateSwitch", "value",
         [] { return HandheldVibrateController::Instance()->GetVibrateIsOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The loop relies on each switch starting on. Two taps bring it back, so a row leaves its
        // setting as it found it.
        ASSERT_TRUE(c.isOpen());
        EXPECT_TRUE(env.driver().IsActive(S(std::string(c.row) + "/On")));
        ASSERT_TRUE(Tap(c.row));
        EXPECT_FALSE(c.isOpen());
        // The fallback is the opposite of the expected value here and in the later check, so a key
        // that was never written fails instead of passing by default.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), 1) << "1 = off";
        EXPECT_FALSE(env.driver().IsActive(S(std::string(c.row) + "/On")));
        EXPECT_TRUE(env.driver().IsActive(S(std::string(c.row) + "/Off")));
        ASSERT_TRUE(Tap(c.row));
        EXPECT_TRUE(c.isOpen());
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 1), 0);
    }
}

TEST_F(SettingWindowTest, RenameOncePerDayReachesTheServer) {
    OpenFromHome();
    // Confirming before typing does nothing: the panel stays and no time is stored.
    ASSERT_TRUE(Tap("ChangeNameButton"));
    EXPECT_EQ(SpriteOf("ChangeNamePanel/Continue_Button/Panel/back_Image"),
              "Sprites/UserIcons/ButChangeName");
    EXPECT_EQ(env.driver().TextOf(S("ChangeNamePanel/Image/InputField/Placeholder")), "tamberosk_bcdefghijk");
    ASSERT_TRUE(Tap("ChangeNamePanel/Image/InputField"));
    ASSERT_TRUE(Tap("ChangeNamePanel/Continue_Button"));
    EXPECT_TRUE(env.driver().IsActive(S("ChangeNamePanel")));
    // A stored time would start the 24-hour wait although no name was changed, and the rename
    // further down would then be refused.
    EXPECT_FALSE(PlayerPrefs::HasKey("LastChangeNameTime"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SettingUserName"));
    ASSERT_TRUE(Tap("ChangeNamePanel/closeButton"));
    EXPECT_FALSE(env.driver().IsActive(S("ChangeNamePanel")));

    Rename("newName");
    // Milliseconds since 1970 do not fit in 32 bits, hence the 64-bit value. The "0" fallback
    // keeps the parse from throwing when the key is missing; the nearness check below then fails.
    const int64_t first = std::stoll(PlayerPrefs::GetString("LastChangeNameTime", "0"));
    EXPECT_FALSE(env.driver().IsActive(S("ChangeNamePanel")));
    EXPECT_EQ(env.driver().TextOf(S("userid_Name")), "newName");
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), "newName");
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(env.driver().clock().UtcMillis()), 1000)
        << "the time of the change, in UTC milliseconds";
    auto sends = WaitForSends(1);
    ASSERT_EQ(sends.size(), 1u);
    // Compares the whole object, so an additional field in the body would fail too.
    EXPECT_EQ(sends[0], nlohmann::json({{"newName", "newName"}}));

    struct Case {
        const char* name;
        int64_t afterMs;  // from the first rename
        bool opens;
    };
    // The limit includes its end: 86,340,000 ms after the rename is refused, 86,400,000 ms is
    // allowed. A clock set back gives a negative distance, which must not count as a day gone by.
    // The case that opens the panel stands last because nothing in the loop closes it.
    const std::vector<Case> cases = {
        {"23 h 59 min later", (23 * 60 + 59) * 60 * 1000LL, false},
        {"a clock set back 23 h", -23 * 3600 * 1000LL, false},
        {"24 h later", 24 * 3600 * 1000LL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set from the first rename each time, not added to the previous case, so the cases do not
        // build on each other.
        env.driver().clock().SetUtcMillis(first + c.afterMs);
        ASSERT_TRUE(Tap("ChangeNameButton"));
        EXPECT_EQ(env.driver().IsActive(S("ChangeNamePanel")), c.opens);
        EXPECT_EQ(ToastShows("You can change your name once every 24 hours."), !c.opens);
        CloseToast();
    }
}

TEST_F(SettingWindowTest, LongNamesWarnAndAreCutToThirtyCharacters) {
    OpenFromHome();
    ASSERT_TRUE(Tap("ChangeNameButton"));
    ASSERT_TRUE(Tap("ChangeNamePanel/Image/InputField"));
    env.driver().Type(std::string(29, 'a'));
    EXPECT_FALSE(env.Open(UIWindowType::Lock_Page)) << "29 characters are fine";
    EXPECT_EQ(SpriteOf("ChangeNamePanel/Continue_Button/Panel/back_Image"), "Sprites/UserIcons/button");
    // Brings the text from 29 to 31 characters, one past the limit. The name stored and sent keeps
    // 30: the 29 letters and "b", without "c".
    env.driver().Type("bc");
    EXPECT_TRUE(ToastShows("The name is too long."));
    CloseToast();
    ASSERT_TRUE(Tap("ChangeNamePanel/Continue_Button"));
    EXPECT_EQ(PlayerPrefs::GetString("SettingUserName"), std::string(29, 'a') + "b");
    auto sends = WaitForSends(1);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0]["newName"], std::string(29, 'a') + "b");
}

TEST_F(SettingWindowTest, AvatarChoiceIsStoredShownAndSent) {
    OpenFromHome();
    ASSERT_TRUE(Tap("ChangePicButton"));
    ASSERT_TRUE(env.driver().IsActive(S("ChangeIconPanel")));
    // The seventh avatar is the social picture, which is not offered while nobody is logged in.
    EXPECT_FALSE(env.driver().IsActive(S("ChangeIconPanel/ImageIcon_7")));
    // Nothing is stored yet, so avatar 1 counts as chosen. After the tap the two frames must swap,
    // otherwise two avatars would look selected.
    EXPECT_EQ(SpriteOf("ChangeIconPanel/ImageIcon_1/Image"), "Sprites/UserIcons/Selected");
    EXPECT_EQ(SpriteOf("ChangeIconPanel/ImageIcon_3/Image"), "Sprites/UserIcons/Purple_2");
    ASSERT_TRUE(Tap("ChangeIconPanel/ImageIcon_3"));
    EXPECT_EQ(PlayerPrefs::GetString("SettingIcon"), "3");
    EXPECT_TRUE(env.driver().IsActive(S("ChangeIconPanel"))) << "the panel stays open";
    EXPECT_EQ(SpriteOf("ChangeIconPanel/ImageIcon_3/Image"), "Sprites/UserIcons/Selected");
    EXPECT_EQ(SpriteOf("ChangeIconPanel/ImageIcon_1/Image"), "Sprites/UserIcons/Purple_2");
    EXPECT_EQ(SpriteOf("ImageHeadIcon/Panel/ImageIcon"), "Sprites/UserIcons/3");
    auto sends = WaitForSends(1);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0], nlohmann::json({{"newPicture", "3"}}));
    CloseAvatars();
    EXPECT_FALSE(env.driver().IsActive(S("ChangeIconPanel")));

    // A stored value the game does not know never becomes a sprite path.
    PlayerPrefs::SetString("SettingIcon", "../../Window/Home_Page");
    // Showing the window again makes it read the stored value afresh. The unknown text falls back
    // to avatar 1, although avatar 3 was on the card a moment before.
    env.ui().ShowWindow(UIWindowType::Setting_Page);
    EXPECT_EQ(SpriteOf("ImageHeadIcon/Panel/ImageIcon"), "Sprites/UserIcons/1");
}

TEST_F(SettingWindowTest, LoginThenLogoutWithTheSocialPicture) {
    login->outcome = DesktopSocialLogin::Outcome::LoggedIn;
    login->profileJson = R"({"id":"4242","name":"Fiona Private"})";
    // Scripted before the login starts, because the picture is requested as a consequence of it.
    // The path holds the same id as the profile.
    server.Script("/4242/picture", ScriptedReply{200, PngBytes(50, 50), "image/png"});
    OpenFromHome();
    ASSERT_TRUE(Tap("FacebookButton"));
    // The picture travels over a real connection, so frames alone are not enough. The stored icon
    // name marks the end of the wait; the bound of 3000 rounds keeps a failed download from
    // hanging the test, and the assertion after the loop reports it.
    for (int i = 0; i < 3000 && PlayerPrefs::GetString("SettingIcon") != "FacebookIcon"; ++i) {
        env.driver().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(PlayerPrefs::GetString("SettingIcon"), "FacebookIcon");
    EXPECT_EQ(env.driver().TextOf(S("FacebookButton/Panel/Text")), "Log out");
    EXPECT_EQ(env.driver().TextOf(S("userid_Name")), "Fiona Private");
    EXPECT_EQ(SpriteOf("ImageHeadIcon/Panel/ImageIcon"), "FacebookIcon");
    bool asked = false;
    for (const auto& r : server.Requests())
        if (r.path == "/4242/picture") asked = r.query == "type=large";
    EXPECT_TRUE(asked) << "the large picture of the profile's id";
    // The identity report, the name taken from the profile, the picture choice.
    auto sends = WaitForSends(3);
    ASSERT_EQ(sends.size(), 3u);
    // Each is its own request, so they may reach the server in any order.
    auto has = [&](const std::function<bool(const nlohmann::json&)>& match) {
        return std::any_of(sends.begin(), sends.end(), match);
    };
    // The key is looked up with contains first, because reading a missing key of a constant JSON
    // object is not allowed, and the other two bodies lack it.
    EXPECT_TRUE(has([](const auto& s) { return s.contains("fbName") && s["fbName"] == "Fiona Private"; }));
    EXPECT_TRUE(has([](const auto& s) { return s == nlohmann::json({{"newName", "Fiona Private"}}); }));
    EXPECT_TRUE(has([](const auto& s) { return s == nlohmann::json({{"newPicture", "FacebookIcon"}}); }));
    // The profile's name and the login token must stay out of the log, whatever level a line was
    // written at.
    for (const auto& line : env.log().Lines()) {
        EXPECT_EQ(line.text.find("Fiona"), std::string::npos) << "profile text in the log: " << line.text;
        EXPECT_EQ(line.text.find("desktop-token"), std::string::npos) << line.text;
    }

    // The avatar panel offers the social picture as the seventh, chosen.
    ASSERT_TRUE(Tap("ChangePicButton"));
    EXPECT_TRUE(env.driver().IsActive(S("ChangeIconPanel/ImageIcon_7")));
    EXPECT_EQ(SpriteOf("ChangeIconPanel/ImageIcon_7/Image"), "Sprites/UserIcons/Selected");
    CloseAvatars();
    EXPECT_FALSE(env.driver().IsActive(S("ChangeIconPanel")));

    // The same button now means logout and asks first; the login state is checked only after the
    // answer.
    ASSERT_TRUE(Tap("FacebookButton"));
    ASSERT_TRUE(env.Open(UIWindowType::Sure_Page));
    EXPECT_EQ(env.driver().TextOf(env.P(UIWindowType::Sure_Page, "Panel/Text")),
              "Are you sure you want to log out?");
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Sure_Page, "Panel/YesButton")));
    EXPECT_FALSE(MyFaceBookManager::bIsFacebookLogin());
    EXPECT_EQ(PlayerPrefs::GetString("SettingIcon"), "FacebookIcon") << "the choice stays";
    // The stored choice still names the social picture, but without a login the card shows avatar
    // 1. The setting and the picture on screen therefore differ here on purpose.
    EXPECT_EQ(SpriteOf("ImageHeadIcon/Panel/ImageIcon"), "Sprites/UserIcons/1");
    EXPECT_EQ(env.driver().TextOf(S("FacebookButton/Panel/Text")), "Log in");
}

// A cancelled login must not store an icon either, since a key written here would count as the
// player's choice later.
TEST_F(SettingWindowTest, ACancelledLoginChangesNothing) {
    login->outcome = DesktopSocialLogin::Outcome::Cancelled;
    OpenFromHome();
    ASSERT_TRUE(Tap("FacebookButton"));
    env.driver().Frame(3);
    EXPECT_FALSE(MyFaceBookManager::bIsFacebookLogin());
    EXPECT_EQ(env.driver().TextOf(S("FacebookButton/Panel/Text")), "Log in");
    EXPECT_FALSE(PlayerPrefs::HasKey("SettingIcon"));
}

}  // namespace
