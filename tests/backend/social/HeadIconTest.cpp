// Head icons and the player's display name and key for the servers; picture downloads from a
// loopback server: accepted only as pictures, within the size cap and the time-out.
#include <gtest/gtest.h>

#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/social/WebPicture.h"
#include "backend/sync/ServerGameData.h"
#include "tests/backend/BackendTest.h"
#include "tests/backend/social/SocialTestSupport.h"

namespace {

using engine::PlayerPrefs;
using testsupport::ScriptedReply;

// Opens plain http to the loopback server for each test and closes it afterwards. The icon manager
// is a shared instance, so the tests work on it through a plain pointer.
class HeadIconTest : public betest::BackendFixture {
protected:
    // The base set-up runs first, so the server, clock and engine are ready before the icon
    // manager is fetched.
    void SetUp() override {
        BackendFixture::SetUp();
        // Picture downloads otherwise refuse plain http, and the loopback server's addresses are
        // plain http.
        tarvolen::WebPictures::AllowLoopbackHttpForTests(true);
        icons = HeadIconManager::Instance();
    }
    void TearDown() override {
        // The switch is static and outlives the fixture. Left on, it would let later tests fetch
        // over plain http.
        tarvolen::WebPictures::AllowLoopbackHttpForTests(false);
        BackendFixture::TearDown();
    }
    // Replaces the whole user record, so every field other than the name goes back to its default.
    void SetServerName(const std::string& name) {
        tarvolen::User_Data u;
        u.UserName = name;
        tarvolen::ServerGameData::Instance()->SetUser(u);
    }
    // Loads the key and ticks until the callback came.
    engine::SpritePtr Load(const std::string& key) {
        // A separate flag is needed because a null sprite in "got" could mean either no callback
        // yet or a callback with null.
        bool done = false;
        engine::SpritePtr got;
        icons->LoadHeadIcon(key, [&](engine::SpritePtr s) {
            got = std::move(s);
            done = true;
        });
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions returning
        // void. If the wait runs out, the caller gets a null sprite.
        EXPECT_TRUE(TickUntil([&] { return done; }));
        return got;
    }

    testsupport::LogCapture log;
    HeadIconManager* icons = nullptr;
};

// A preset is kept under its key after the first load. Other keys get the default icon, but that
// icon is not stored under them.
TEST_F(HeadIconTest, PresetKeysAreCachedAndEverythingElseFallsBackToTheDefault) {
    auto four = Load("4");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->path, "Sprites/UserIcons/4");
    EXPECT_EQ(icons->GetLocalHeadIcon("4"), four);
    // Covers a number without a preset, plain text, an empty key, a path leading out of the icon
    // folder and a foreign scheme. GetLocalHeadIcon must stay null for each, so a fallback is not
    // mistaken for a loaded icon.
    for (const char* key : {"7", "abc", "", "../1", "ftp://x/y.png"}) {
        EXPECT_EQ(Load(key), icons->GetDefaultHeadIcon()) << key;
        EXPECT_EQ(icons->GetLocalHeadIcon(key), nullptr) << key;
    }
}

TEST_F(HeadIconTest, APictureFromTheWebIsCachedAndAFailedOneIsAskedForAgain) {
    server.Script("/a.png", ScriptedReply{200, socialtest::PngBytes(64, 32), "image/png"});
    const std::string url = server.BaseUrl() + "/a.png";
    auto sprite = Load(url);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size.x, 64);
    EXPECT_EQ(sprite->size.y, 32);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    // Compares pointers: the cache must hand back the very sprite that was loaded, not a second
    // copy.
    EXPECT_EQ(icons->GetLocalHeadIcon(url), sprite);

    const std::string missing = server.BaseUrl() + "/missing.png";
    server.Script("/missing.png", ScriptedReply::Status(404));
    EXPECT_EQ(Load(missing), icons->GetDefaultHeadIcon());
    server.Script("/missing.png", ScriptedReply::Status(404));
    // Counted after the first failed load, so the one extra request can come only from the second.
    // A remembered failure would leave the count unchanged.
    const size_t before = server.RequestCount();
    EXPECT_EQ(Load(missing), icons->GetDefaultHeadIcon());
    EXPECT_EQ(server.RequestCount(), before + 1) << "a failed address is fetched again";
}

TEST_F(HeadIconTest, DownloadsRefusePlainHttpOversizeAndNonPictures) {
    struct Case {
        const char* name;
        std::string path;
        ScriptedReply reply;
    };
    // All three replies have status 200, so the content decides. The oversize one starts with a
    // small 8 by 8 picture and is padded by 3 MiB, so its byte count is the problem. The last one
    // claims a width of 100000 pixels.
    const std::vector<Case> cases = {
        {"not a picture", "/text", ScriptedReply::Text("<html>hello</html>")},
        {"too big", "/big",
         ScriptedReply{200, socialtest::PngBytes(8, 8) + std::string(3 * 1024 * 1024, 'x'), "image/png"}},
        {"absurd size", "/huge", ScriptedReply{200, socialtest::PngBytes(100000, 8), "image/png"}},
    };
    for (const auto& c : cases) {
        server.Script(c.path, c.reply);
        EXPECT_EQ(Load(server.BaseUrl() + c.path), icons->GetDefaultHeadIcon()) << c.name;
    }
    // Puts the normal rule back in force: the same server is now refused because its address is
    // plain http.
    tarvolen::WebPictures::AllowLoopbackHttpForTests(false);
    // An unchanged count shows that the refusal happens before anything is sent, not after a reply
    // has come.
    const size_t before = server.RequestCount();
    EXPECT_EQ(Load(server.BaseUrl() + "/a.png"), icons->GetDefaultHeadIcon());
    EXPECT_EQ(server.RequestCount(), before) << "plain http is never fetched";
    EXPECT_TRUE(log.Contains("only https"));
}

// Drives the time-out with the test clock, so the test does not wait for the real time to pass.
TEST_F(HeadIconTest, ADownloadThatHangsGivesUpAfterItsTimeOut) {
    // The gate holds back the reply until it is opened, which keeps the download pending for as
    // long as the test needs.
    auto gate = std::make_shared<testsupport::ReplyGate>();
    server.Script("/slow.png", ScriptedReply::Held(gate, socialtest::PngBytes(8, 8)));
    bool done = false;
    engine::SpritePtr got;
    icons->LoadHeadIcon(server.BaseUrl() + "/slow.png", [&](engine::SpritePtr s) {
        got = std::move(s);
        done = true;
    });
    // The request must have reached the server before the clock moves, so that the time-out hits a
    // download really in progress.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(done);
    // Goes just past the limit. The following tick is what notices the time-out and delivers the
    // default icon.
    clock->Advance(tarvolen::WebPictures::TIMEOUT_SECONDS + 0.1);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(got, icons->GetDefaultHeadIcon());
    // Releases the held reply before tear-down, so the server is not left waiting on the gate.
    gate->Open();
}

// Checks which picture key and which name are reported for the player, from the stored settings
// and the server's name.
TEST_F(HeadIconTest, OwnKeyAndDisplayNameForTheServers) {
    struct Case {
        const char* icon;  // nullptr: missing
        const char* url;
        std::string key;
    };
    // No choice gives "1" and a preset gives itself. "FacebookIcon" stands for the stored address,
    // and without one it falls back to "1".
    const std::vector<Case> cases = {
        {nullptr, nullptr, "1"},
        {"3", nullptr, "3"},
        {"FacebookIcon", nullptr, "1"},
        {"FacebookIcon", "https://pics.test/9.png", "https://pics.test/9.png"},
    };
    for (const auto& c : cases) {
        // Preferences carry over between the cases, so both keys are removed first. Otherwise the
        // address of one case could answer for the next.
        PlayerPrefs::DeleteKey("SettingIcon");
        PlayerPrefs::DeleteKey("SettingFBIconUrl");
        if (c.icon) PlayerPrefs::SetString("SettingIcon", c.icon);
        if (c.url) PlayerPrefs::SetString("SettingFBIconUrl", c.url);
        EXPECT_EQ(HeadIconManager::GetSelfCurrentHeadIconUrl(), c.key);
    }

    SetServerName("abcdefghijkl");  // 12 characters
    // A name above ten characters is cut to its last ten and gets the prefix: "abcdefghijkl" loses
    // "ab". The next case shows that exactly ten stay as they are, without a prefix.
    EXPECT_EQ(HeadIconManager::GetNameString(), "tamberosk_cdefghijkl");
    SetServerName("abcdefghij");  // exactly 10
    EXPECT_EQ(HeadIconManager::GetNameString(), "abcdefghij");
    // A name chosen by the player wins over the server's name, which is still set here.
    PlayerPrefs::SetString("SettingUserName", "Chosen");
    EXPECT_EQ(HeadIconManager::GetNameString(), "Chosen");
    // Characters, not bytes: a name of eleven wide characters keeps its last ten whole.
    EXPECT_EQ(HeadIconManager::ShortServerName("一二三四五六七八九十百"), "二三四五六七八九十百");
}

// The stored choice must be written before the first tick, because the manager reads it on its
// first frame.
TEST_F(HeadIconTest, OwnIconAtStartFollowsTheStoredChoice) {
    PlayerPrefs::SetString("SettingIcon", "5");
    engine.Tick(1.0 / 60);  // the manager's first frame
    engine.Tick(1.0 / 60);
    ASSERT_NE(icons->GetSelfHeadIcon(), nullptr);
    EXPECT_EQ(icons->GetSelfHeadIcon()->path, "Sprites/UserIcons/5");
}

}  // namespace
