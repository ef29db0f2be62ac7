// Sessions of the real game_headless program against a loopback game server of the test's own,
// which answers the start-up check-in, the player's record, the sign-in state with its server
// time a little before UTC midnight, the day-change request with the next day and the mail fetch.
// The daily tasks across a day change (tests/fixtures/app/sessions/day_change.txt): the task
// window, the device clock moved past midnight, the server's day change, the window again; then a
// second day with the window open. A mail of gold and hint items (mail_gift.txt): shown on home,
// opened, paid once. The screenshots stay in the build folder for a person to look at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/HeadlessOptions.h"
#include "engine/storage/PrefStore.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

constexpr int64_t kMsPerDay = 86'400'000;
const char* const kStart = "2026-03-10T23:58:00Z";
const char* const kPlayer = "day-player";

// The game server as far as the session needs it. Its own clock starts where the game's does; a
// day-change request moves it to just past the next midnight, which the script's clock has
// crossed when it asks.
class DayServer {
public:
    // `mails`: the "eList" every mail fetch is answered with.
    explicit DayServer(int64_t startMillis, json mails = json::array())
        : m_now(startMillis), m_mails(std::move(mails)) {
        m_server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{}})"));
        m_server.SetHandler([this](const RecordedRequest& r) { return Answer(r); });
    }
    std::string Start() {
        EXPECT_GT(m_server.Start(), 0);
        return m_server.BaseUrl();
    }
    std::vector<RecordedRequest> Requests() const { return m_server.Requests(); }

    // The notify batches the game sent, as JSON.
    std::vector<json> Notified() const {
        std::vector<json> out;
        for (const auto& r : m_server.Requests())
            if (r.path == "/v3/usernotify") {
                const json body = json::parse(r.body, nullptr, false);
                out.push_back(body.is_object() && body.contains("notify") ? body["notify"] : json());
            }
        return out;
    }

private:
    std::optional<ScriptedReply> Answer(const RecordedRequest& r) {
        std::lock_guard lock(m_mutex);
        if (r.path == "/v2/appconfig")
            return Reply({{"appConfig", json::object()},
                          {"user_data", {{"UserID", kPlayer}, {"UserName", "Day"}, {"GroupID", 1}}}});
        if (r.path == "/v2/userinfo")
            return Reply({{"user_data",
                           {{"UserID", kPlayer},
                            {"UserName", "Day"},
                            {"Gold", 0},
                            {"Last_uploadingTime", 0},
                            {"nextDayLogin", 0},
                            {"group", 1}}}});
        if (r.path == "/v2/checkSign")
            return Reply({{"user_data",
                           {{"status", 0}, {"signDays", 1}, {"signAdStatus", 1}, {"serverTime", m_now}}}});
        if (r.path == "/v3/usernotify") {
            const json body = json::parse(r.body, nullptr, false);
            const json* notify = body.is_object() && body.contains("notify") ? &body["notify"] : nullptr;
            json data = json::object();
            if (notify && notify->contains("NextDay")) {
                m_now = (m_now / kMsPerDay + 1) * kMsPerDay + 9'000;
                data["NextDay"] = 1;
            }
            if (notify && notify->contains("ServerTime")) data["ServerTime"] = m_now;
            if (notify && notify->contains("UserEmail")) data["UserEmail"] = {{"eList", m_mails}};
            return Reply(data);
        }
        return std::nullopt;
    }
    static ScriptedReply Reply(const json& data) {
        return ScriptedReply::Json(json{{"code", 1}, {"msg", "ok"}, {"data", data}}.dump());
    }

    std::mutex m_mutex;
    int64_t m_now;
    json m_mails;
    testsupport::TestHttpServer m_server;
};

struct Task {
    int type = 0, style = 0, level = 0, state = 0;
};

std::vector<Task> ParseTasks(const std::string& text) {
    std::vector<Task> tasks;
    std::stringstream list(text);
    for (std::string record; std::getline(list, record, ',');) {
        Task t;
        char a = 0, b = 0, c = 0;
        std::stringstream fields(record);
        if (fields >> t.type >> a >> t.style >> b >> t.level >> c >> t.state && a == '-' && b == '-' &&
            c == '-')
            tasks.push_back(t);
        else
            tasks.push_back({-1, -1, -1, -1});
    }
    return tasks;
}

// The shots of a run, kept in the build folder under the prefix for a person to look at.
void KeepShots(const std::string& dir, const std::string& prefix, std::initializer_list<const char*> shots) {
    for (const char* shot : shots)
        if (std::filesystem::exists(dir + "/" + shot))
            std::filesystem::copy_file(dir + "/" + shot, std::string(GAME_BINARY_DIR) + "/" + prefix + shot,
                                       std::filesystem::copy_options::overwrite_existing);
}

TEST(DayChangeSession, TheTaskWindowShowsTheNewListAfterTheServersDayChange) {
    const int64_t start = *headless::ParseUtcTime(kStart);
    DayServer server(start);
    const std::string url = server.Start();

    testsupport::TempDir dir;
    // Yesterday's list as the player left it: a finished task waiting to be claimed, a claimed one.
    const std::string yesterday = "1-1-1-1,2-101-1-0,3-201-1-2,4-301-1-0,5-501-1-0";
    {
        engine::PrefStore prefs(dir.Path() + "/data");
        prefs.SetString("TaskData", yesterday);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string script = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/day_change.txt";
    const headlessrun::HeadlessRun run = headlessrun::RunHeadless(
        {"--server", url, "--clock", kStart, "--script", script, "--frames", "10"}, dir.Path());

    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(headlessrun::UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
    EXPECT_EQ(run.err.find("script: line"), std::string::npos) << "a script line was skipped:\n" << run.err;
    EXPECT_NE(headlessrun::OpenWindowsLine(run.out).find("Achievement_Page"), std::string::npos) << run.out;

    // The start-up went to the test's server, not to the configured one.
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    EXPECT_THAT(paths, ::testing::IsSupersetOf({"/v2/appconfig", "/v2/userinfo", "/v2/checkSign"}));

    // One day-change request per midnight the script crossed and none besides: each one moves the
    // server's clock a day on.
    int asks = 0;
    for (const json& n : server.Notified())
        if (n.is_object() && n.contains("NextDay")) {
            ++asks;
            EXPECT_TRUE(n.contains("ServerTime")) << n.dump();
        }
    EXPECT_EQ(asks, 2) << "requests: " << ::testing::PrintToString(paths);

    // The stored list is a new day's: five different modes, nothing finished, yesterday's gone.
    engine::PrefStore prefs(dir.Path() + "/data");
    const std::string today = prefs.GetString("TaskData");
    EXPECT_NE(today, yesterday);
    const std::vector<Task> tasks = ParseTasks(today);
    ASSERT_EQ(tasks.size(), 5u) << today;
    std::set<int> types;
    for (const Task& t : tasks) {
        EXPECT_GE(t.type, 1) << today;
        EXPECT_LE(t.type, 9) << today;
        EXPECT_EQ(t.state, 0) << today;
        EXPECT_EQ(t.level, 1) << today;
        types.insert(t.type);
    }
    EXPECT_EQ(types.size(), 5u) << "a mode at most once a day: " << today;

    // The window drew each day's rows: three pictures, no two the same.
    const std::string day1 = headlessrun::ReadFile(dir.Path() + "/tasks_day1.png"),
                      day2 = headlessrun::ReadFile(dir.Path() + "/tasks_day2.png"),
                      day3 = headlessrun::ReadFile(dir.Path() + "/tasks_day3.png");
    ASSERT_FALSE(day1.empty());
    ASSERT_FALSE(day2.empty());
    ASSERT_FALSE(day3.empty());
    EXPECT_NE(day1, day2) << "the reopened window shows the new list";
    EXPECT_NE(day2, day3) << "the open window rebuilt its rows on the second day";
    KeepShots(dir.Path(), "daychange_", {"tasks_day1.png", "tasks_day2.png", "tasks_day3.png"});
}

// The stored wallet and read mails of a run's data folder.
struct Kept {
    int gold = -1, items = -1;
    std::string readMails;
};
Kept ReadKept(const std::string& dataDir) {
    engine::PrefStore prefs(dataDir);
    Kept k;
    // The common data's keys carry its empty tag.
    const json user = json::parse(prefs.GetString("/userData"), nullptr, false);
    if (user.is_object() && user.contains("Gold") && user["Gold"].is_number_integer()) k.gold = user["Gold"];
    const json item = json::parse(prefs.GetString("item"), nullptr, false);
    if (item.is_object() && item.contains("item") && item["item"].is_number_integer()) k.items = item["item"];
    k.readMails = prefs.GetString("EmailReaded");
    return k;
}

int ReadReports(const DayServer& server) {
    int n = 0;
    for (const json& batch : server.Notified())
        if (batch.is_object() && batch.contains("UserReadEmail")) ++n;
    return n;
}

// The mail keeps being listed by the server until it hears of the read; even then it is paid once,
// also by the next start on the same data.
TEST(MailSession, AMailOfGoldAndHintsIsShownOnHomeOpenedAndPaidOnce) {
    const json mail = {
        {"_id", "gift-1"}, {"title", "A gift"}, {"content", "For you"}, {"coin", "50"}, {"tool", "2"}};
    DayServer server(*headless::ParseUtcTime(kStart), json::array({mail}));
    const std::string url = server.Start();
    testsupport::TempDir dir;
    const std::string script = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/mail_gift.txt";
    const headlessrun::HeadlessRun run = headlessrun::RunHeadless(
        {"--server", url, "--clock", kStart, "--script", script, "--frames", "10"}, dir.Path());
    KeepShots(
        dir.Path(), "mailsession_",
        {"mail_home.png", "mail_open.png", "mail_reward_gold.png", "mail_reward_items.png", "mail_done.png"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(headlessrun::UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
    EXPECT_EQ(run.err.find("script: line"), std::string::npos) << run.err;
    const std::string open = headlessrun::OpenWindowsLine(run.out);
    EXPECT_EQ(open.find("Email_Page"), std::string::npos) << open;
    EXPECT_EQ(open.find("Reward_Page"), std::string::npos) << "both popups were taken: " << open;

    Kept after = ReadKept(dir.Path() + "/data");
    EXPECT_EQ(after.gold, 50);
    EXPECT_EQ(after.items, 2);
    EXPECT_EQ(after.readMails, "gift-1");
    ASSERT_EQ(ReadReports(server), 1);
    for (const json& batch : server.Notified()) {
        if (!batch.contains("UserReadEmail")) continue;
        EXPECT_EQ(json::parse(batch["UserReadEmail"].get<std::string>(), nullptr, false),
                  json::array({"gift-1"}))
            << batch.dump();
    }

    // The next start: the server still lists the mail, the game does not show or pay it again.
    const std::string again = dir.Path() + "/again.txt";
    // Where the mail button stood: with no mail waiting nothing is there to open the mail.
    std::ofstream(again) << "net 10\nwait 1\ntap 928 110\nwait 1\nshot mail_again.png\n";
    const headlessrun::HeadlessRun second = headlessrun::RunHeadless(
        {"--server", url, "--clock", kStart, "--script", again, "--frames", "10"}, dir.Path());
    KeepShots(dir.Path(), "mailsession_", {"mail_again.png"});
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_THAT(headlessrun::UnexpectedErrors(second.err), ::testing::IsEmpty()) << second.err;
    EXPECT_EQ(headlessrun::OpenWindowsLine(second.out).find("Email_Page"), std::string::npos) << second.out;
    Kept later = ReadKept(dir.Path() + "/data");
    EXPECT_EQ(later.gold, 50);
    EXPECT_EQ(later.items, 2);
    EXPECT_EQ(later.readMails, "gift-1");
    EXPECT_EQ(ReadReports(server), 1) << "nothing new was read";
}

}  // namespace
