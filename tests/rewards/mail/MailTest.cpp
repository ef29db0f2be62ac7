// Mail against a loopback server: the stored read ids, the fetch on GameDataGet, which mails are
// kept, and the mail window from the home window's mail button paying through the reward popup.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "levels/LevelsComponents.h"
#include "levels/home/StartWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "rewards/RewardWindow.h"
#include "rewards/mail/EmailManager.h"
#include "rewards/mail/EmailRewardWindow.h"
#include "rewards/mail/RegisterMail.h"
#include "tests/rewards/RewardsTest.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using T = UIWindowType;
using json = nlohmann::ordered_json;
using testsupport::ScriptedReply;

// Checks that SplitIds undoes JoinIds and forgives untidy stored text. "#" separates ids, so a "#"
// or "%" inside an id is kept as %23 or %25. "x%23y#50%25" must be cut at the bare "#" first and
// unescaped after that, giving x#y and 50%; the other order would cut x#y in two. Empty parts and
// repeats are dropped, and the first occurrence sets the order.
TEST(MailIds, StoredIdsLoadOnceAndAnyCharacterSurvives) {
    struct Case {
        const char* stored;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a#b#a", {"a", "b"}},
        {"a##b#", {"a", "b"}},
        {"x%23y#50%25", {"x#y", "50%"}},
    };
    for (const auto& c : cases) EXPECT_EQ(EmailManager::SplitIds(c.stored), c.ids) << c.stored;
    // The id "%23" is the telling one: if JoinIds left its percent sign alone, SplitIds would hand
    // it back as "#". Text outside ASCII has to pass through unchanged as well.
    const std::vector<std::string> odd = {"m#1", "100%", "%23", "ü#ß", "plain"};
    EXPECT_EQ(EmailManager::SplitIds(EmailManager::JoinIds(odd)), odd);
    EXPECT_EQ(EmailManager::JoinIds({"a", "b"}), "a#b");  // plain ids keep the plain form
}

// Read returns an empty optional for a mail it refuses. Empty attachment text is accepted and
// means nothing is attached, while a missing or empty _id is refused because reading and reporting
// are both tracked by id.
TEST(MailData, OnlyMailsWithAnIdAndSaneAttachmentsAreKept) {
    struct Case {
        const char* mail;
        bool kept;
    };
    // The amounts cover different ways to be wrong: a negative value, exponent notation,
    // 99999999999, which does not fit in 32 bits, and 1000001, which would fit but is still
    // refused as too large. The array shows that a list entry need not even be an object.
    const std::vector<Case> cases = {
        {R"({"_id":"m1","title":"Hi","content":"","coin":"50","tool":"2","fromType":2})", true},
        {R"({"_id":"m2","coin":"","tool":""})", true},
        {R"({"_id":"m3","coin":30})", true},  // a number where text was expected
        {R"({"title":"no id"})", false},
        {R"({"_id":""})", false},
        {R"({"_id":"m4","coin":"-5"})", false},
        {R"({"_id":"m5","coin":"1e9"})", false},
        {R"({"_id":"m6","tool":"99999999999"})", false},
        {R"({"_id":"m7","coin":"1000001"})", false},
        {R"([1,2])", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(EmailData::Read(json::parse(c.mail), why).has_value(), c.kept) << c.mail << " " << why;
    }
}

// Runs each test against its own server. The members are built before the constructor body, so the
// rewards environment already exists when the components are registered, and the destructor body
// still has both the environment and the server alive.
class MailTest : public ::testing::Test {
protected:
    MailTest() {
        RegisterLevelsComponents();
        RegisterMail();
        server.Start();
        // Clears the current HTTP client before the network manager is installed with the loopback
        // address. The destructor clears it again, so the next test does not inherit this one's
        // client.
        engine::net::HttpClient::SetInstance(nullptr);
        tarvolen::Network::NetworkConfig config;
        config.type = 0;
        config.domain_personal = server.BaseUrl();
        config.AndroidClientName = "test_client";
        config.RequestTimeout = 5;
        config.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(config);
        tarvolen::Network::request_detail::InstallCommonHeaders();
        // Answers every request that has no scripted reply with success and empty data. The read
        // reports rely on this, since the tests script replies only for fetches.
        server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{}})"));
    }
    ~MailTest() override {
        // Either manager may be absent, depending on what the test opened, so each is looked up
        // and destroyed only if found.
        if (auto* m = engine::GameObject::FindObjectOfType<EmailManager>())
            engine::GameObject::DestroyImmediate(m->gameObject());
        // Managers the home window brings up leave the bus when they go: before the bus is cleared.
        if (auto* u = engine::GameObject::FindObjectOfType<UnlockGameTypeController>())
            engine::GameObject::DestroyImmediate(u->gameObject());
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::net::HttpClient::SetInstance(nullptr);
    }

    // Pastes the list text into the reply envelope as it stands, so it must be a complete JSON
    // array. Fetches and read reports share this path, so a scripted reply goes to whichever
    // request comes first.
    void ReplyWithMails(const std::string& list) {
        server.Script("/v3/usernotify",
                      ScriptedReply::Json(R"({"code":1,"data":{"UserEmail":{"eList":)" + list + "}}}"));
    }
    // Ticks frames, with real pauses for the network, until `done` or the limit.
    bool TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            r.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The notify bodies the server saw, as JSON.
    std::vector<json> Notified() {
        std::vector<json> out;
        for (const auto& req : server.Requests())
            if (req.path == "/v3/usernotify") out.push_back(json::parse(req.body)["notify"]);
        return out;
    }
    EmailManager& mail() { return *EmailManager::Instance(); }
    std::string P(T type, const std::string& child) { return r.P(type, child); }

    rwtest::RewardsEnv r;
    testsupport::TestHttpServer server;
};

TEST_F(MailTest, GameDataGetFetchesAndKeepsOnlyUnknownMailsInOrder) {
    engine::PlayerPrefs::SetString(EmailManager::EMAIL_READED, "old#old");
    ASSERT_EQ(mail().ReadIds(), std::vector<std::string>{"old"});
    // Of the five entries only two survive: m1 is new, old is already read, m2 is new though it
    // has no coin, the second m1 is a repeat, and bad is refused for its negative coin.
    ReplyWithMails(
        R"([{"_id":"m1","coin":"50"},{"_id":"old","coin":"9"},{"_id":"m2"},{"_id":"m1","coin":"50"},)"
        R"({"_id":"bad","coin":"-1"}])");
    Messenger<>::Broadcast<MessageDefines::GameDataGet>();
    ASSERT_TRUE(TickUntil([&] { return mail().UnreadCount() > 0; }));
    ASSERT_EQ(Notified().size(), 1u);
    EXPECT_EQ(Notified()[0], json::parse(R"({"UserEmail":"1"})"));
    std::vector<std::string> ids;
    for (const auto& m : mail().UnreadMails()) ids.push_back(m._id);
    EXPECT_EQ(ids, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_TRUE(r.env.log.Contains(engine::LogLevel::Warning, "a mail of the reply has a \"coin\""));

    // A second fetch with the same mails adds nothing.
    ReplyWithMails(R"([{"_id":"m2"},{"_id":"m3"}])");
    Messenger<>::Broadcast<MessageDefines::GameDataGet>();
    ASSERT_TRUE(TickUntil([&] { return mail().UnreadCount() == 3; }));
    EXPECT_EQ(mail().UnreadMails().back()._id, "m3");
}

// Feeds the parser directly, without the server. The three shapes are a missing UserEmail, an
// eList that is not an array, and a UserEmail string that does not parse; each must leave the
// unread list empty.
TEST_F(MailTest, AReplyWithoutAMailListChangesNothing) {
    for (const char* data : {R"({})", R"({"UserEmail":{"eList":5}})", R"({"UserEmail":"not json"})"}) {
        mail().NetFromEmailData(json::parse(data));
        EXPECT_EQ(mail().UnreadCount(), 0) << data;
    }
    // The list as JSON text is read too.
    mail().NetFromEmailData(json::parse(R"({"UserEmail":"{\"eList\":[{\"_id\":\"t\"}]}"})"));
    EXPECT_EQ(mail().UnreadCount(), 1);
    EXPECT_TRUE(r.env.log.Contains(engine::LogLevel::Warning, "has no \"UserEmail\".\"eList\" list"));
}

TEST_F(MailTest, TheHomeButtonOpensTheMailAndGoldThenHintsArePaidOnce) {
    // One id is stored as read beforehand, so the checks at the end can show that the new id is
    // appended and the old one kept.
    engine::PlayerPrefs::SetString(EmailManager::EMAIL_READED, "first");
    auto* home = r.ui().ShowWindow<StartWindow>(T::Home_Page);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(r.driver().IsActive(P(T::Home_Page, "Dock/EmailButton")));  // no mail yet
    // The home window is already open when the mail arrives, so the button and its count must
    // appear without the window being shown again.
    mail().NetFromEmailData(json::parse(R"({"UserEmail":{"eList":[
        {"_id":"prize","title":"<color=red>Well done</color>","content":"Your contest reward","coin":"50","tool":"2","fromType":2}]}})"));
    ASSERT_TRUE(r.driver().IsActive(P(T::Home_Page, "Dock/EmailButton")));
    EXPECT_EQ(r.driver().TextOf(P(T::Home_Page, "Dock/EmailButton/Count/Text")), "1");

    const int gold = GoldManager::Instance()->GetGold(), items = ItemManager::Instance()->GetItemCount();
    r.driver().Frame();  // the dock lays out its new button
    ASSERT_TRUE(r.driver().Tap(P(T::Home_Page, "Dock/EmailButton")));
    ASSERT_TRUE(r.ui().GetWindowIsOpen(T::Email_Page));
    auto* title = r.driver().Get<engine::Text>(P(T::Email_Page, "Panel/ImageBg/title_Text"));
    EXPECT_EQ(title->text(), "<color=red>Well done</color>");
    EXPECT_FALSE(title->supportRichText());  // the server's markup is shown, never read
    EXPECT_EQ(r.driver().TextOf(P(T::Email_Page, "Panel/RewardArea/ImageGold/Text")), "x50");
    EXPECT_EQ(r.driver().TextOf(P(T::Email_Page, "Panel/RewardArea/ImageItem/Text")), "x2");

    // One tap closes the mail, pays the gold and leads to the first reward popup.
    ASSERT_TRUE(r.driver().Tap(P(T::Email_Page, "Panel/ButtonGet")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Email_Page));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 50);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items);  // the hint items come with the second popup
    // Confirming the first popup opens the second under the same window type, so Reward_Page is
    // still open after the tap. Only the next confirm really closes it, and the gold must not have
    // moved again by then.
    ASSERT_TRUE(r.driver().Tap(P(T::Reward_Page, "Panel/ConfirmSingleButton")));
    ASSERT_TRUE(r.ui().GetWindowIsOpen(T::Reward_Page));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 2);
    ASSERT_TRUE(r.driver().Tap(P(T::Reward_Page, "Panel/ConfirmSingleButton")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Reward_Page));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 50);

    EXPECT_EQ(mail().UnreadCount(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(EmailManager::EMAIL_READED, ""), "first#prize");
    EXPECT_FALSE(r.driver().IsActive(P(T::Home_Page, "Dock/EmailButton")));
    ASSERT_TRUE(TickUntil([&] { return !Notified().empty(); }));
    ASSERT_EQ(Notified().size(), 1u);
    // The report carries the whole list of read ids, not just the new one, and the list is itself
    // JSON text inside a string.
    EXPECT_EQ(Notified()[0], json::parse(R"({"UserReadEmail":"[\"first\",\"prize\"]"})"));
    EXPECT_NE(std::find(rwtest::Events().begin(), rwtest::Events().end(), "activity_reward EmailRewardTime "),
              rwtest::Events().end());

    // The same mail arriving again is never paid again.
    mail().NetFromEmailData(json::parse(R"({"UserEmail":{"eList":[{"_id":"prize","coin":"50"}]}})"));
    EXPECT_EQ(mail().UnreadCount(), 0);
}

// A mail without attachments skips the reward popup, but it must still leave the unread list and
// be reported, or it would come back with the next fetch. Here the close button does that, not the
// get button.
TEST_F(MailTest, AMailWithNothingAttachedIsStillMarkedReadAndReported) {
    mail().NetFromEmailData(
        json::parse(R"({"UserEmail":{"eList":[{"_id":"news","title":"Hello","coin":"","tool":""}]}})"));
    auto* window = r.ui().ShowWindow<EmailRewardWindow>(T::Email_Page);
    ASSERT_NE(window, nullptr);
    // The window is opened directly, so the test hands it the mail itself. The mail must have been
    // read in first, because the result of GetOneUnreadEmail is dereferenced unchecked.
    window->ShowEmailRewardWindow(*mail().GetOneUnreadEmail());
    EXPECT_FALSE(r.driver().IsActive(P(T::Email_Page, "Panel/RewardArea/ImageGold")));
    EXPECT_FALSE(r.driver().IsActive(P(T::Email_Page, "Panel/RewardArea/ImageItem")));
    ASSERT_TRUE(r.driver().Tap(P(T::Email_Page, "Panel/ButtonClose")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Reward_Page));
    EXPECT_EQ(mail().UnreadCount(), 0);
    EXPECT_EQ(mail().ReadIds(), std::vector<std::string>{"news"});
    ASSERT_TRUE(TickUntil([&] { return !Notified().empty(); }));
    EXPECT_EQ(Notified()[0], json::parse(R"({"UserReadEmail":"[\"news\"]"})"));
}

}  // namespace
