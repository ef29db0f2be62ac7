// The timed contests under hand-set clocks against a loopback server: the boundary messages, a
// configuration of the same and of a new version, the polling after the reward end, the score's
// reports and stores, the painter's points and the play request's own wait window.
#include "tests/contests/ContestTestSupport.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"

namespace {

using namespace contesttest;
using engine::PlayerPrefs;
using K = MessageDefines;

// Device time of each contest message heard, by key.
struct Heard {
    // Listen hands its callbacks references to these lists. A std::map keeps its elements in place
    // when further keys are added, so those references stay valid.
    std::map<int, std::vector<double>> at;
    void Listen(std::initializer_list<K> keys) {
        for (K k : keys) {
            auto& list = at[static_cast<int>(k)];
            Messenger<>::AddListener(
                k, Messenger<>::Callback::Bind([&list] {
                    list.push_back(static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0);
                }));
        }
    }
    // A key that was never listened to counts as 0, since the lookup adds an empty list for it.
    size_t Count(K k) { return at[static_cast<int>(k)].size(); }
};

class ContestTimeline : public ContestEnv {};

TEST_F(ContestTimeline, BoundaryMessagesArriveElevenSecondsAfterTheirBoundaryByTheDeviceClock) {
    Heard heard;
    heard.Listen({K::OnActivityConfigChange, K::OnActivityStart, K::OnActivityEnd, K::OnActivityEndReward});
    // The edition is kept because its boundaries are absolute times fixed at this moment, and the
    // lateness below is measured against them.
    const json edition = Edition("v1", 40, 80, 120);
    Serve("ActivityConfig", edition);
    Boot();
    ASSERT_TRUE(Until([&] { return heard.Count(K::OnActivityConfigChange) == 1; }));
    EXPECT_EQ(random().GetActivityVersion(), "v1");

    // Long enough to pass the last boundary, the reward end at 120 s, and its delay, so that all
    // three messages have come.
    Run(140);
    const struct {
        K key;
        const char* boundary;
    } cases[] = {{K::OnActivityStart, "startTime"},
                 {K::OnActivityEnd, "endTime"},
                 {K::OnActivityEndReward, "rewardEndTime"}};
    for (const auto& c : cases) {
        ASSERT_EQ(heard.Count(c.key), 1u) << c.boundary;
        // The boundaries are set by the contest clock and Heard notes the device clock, so this
        // difference includes the gap between the two clocks as well as the timer's own delay.
        const double late = heard.at[static_cast<int>(c.key)][0] - edition[c.boundary].get<double>();
        EXPECT_GE(late, 11.0) << c.boundary;
        // Run ticks in quarter seconds, so a message can come a little after its due time; half a
        // second leaves room for that.
        EXPECT_LT(late, 11.5) << c.boundary;
    }
}

TEST_F(ContestTimeline, AConfigurationOfTheSameVersionKeepsScoreFlagAndTimersANewOneResets) {
    // Stored from an earlier run: edition v1 starting in 30 s, 3 points, the reward settled.
    PlayerPrefs::SetString(RandomLevelActivityManager::ACTIVITY_CONFIG, Edition("v1", 30, 60, 90).dump());
    // These values are stored before Boot, so the contest finds them as an earlier run would have
    // left them.
    PlayerPrefs::SetInt(RandomLevelActivityManager::ACTIVITY_SCORE, 3);
    PlayerPrefs::SetInt(RandomLevelActivityManager::ACTIVITY_CLOSE, 1);
    Heard heard;
    heard.Listen({K::OnActivityConfigChange, K::OnActivityStart});
    // The stored edition's start, taken before Boot because the server's answer replaces the
    // configuration and moves startTime.
    const double startBefore = ContestCore::ContestNow() + 30;

    // The server moves v1's start 100 s on and changes its seed.
    Serve("ActivityConfig", Edition("v1", 130, 160, 190, 11));
    Boot();
    // Both editions are called v1, so the new seed is the sign that the server's answer was taken.
    ASSERT_TRUE(Until([&] { return random().config() && random().config()->seed == 11; }));
    EXPECT_EQ(random().GetActivityScore(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(RandomLevelActivityManager::ACTIVITY_CLOSE, 0), 1);
    EXPECT_EQ(heard.Count(K::OnActivityConfigChange), 0u);
    EXPECT_EQ(random().InitedLevelSeed, 11) << "the list follows the new seed";
    EXPECT_NE(PlayerPrefs::GetString(RandomLevelActivityManager::ACTIVITY_CONFIG).find("\"seed\":11"),
              std::string::npos);
    // The stored start lies 30 s ahead and the server's 130 s ahead. A message within 45 s can
    // therefore only come from the stored edition's timer.
    Run(45);
    ASSERT_EQ(heard.Count(K::OnActivityStart), 1u) << "the stored edition's timer stayed";
    EXPECT_NEAR(heard.at[static_cast<int>(K::OnActivityStart)][0] - startBefore, 11, 0.5);

    // A new version: score and flag go, the timers follow it, the change is told.
    Serve("ActivityConfig", Edition("v2", 20, 40, 60));
    // Telling the player's id again makes the contests ask for their configuration anew.
    Messenger<>::Broadcast<K::OnGetUserId>();
    ASSERT_TRUE(Until([&] { return random().GetActivityVersion() == "v2"; }));
    EXPECT_EQ(random().GetActivityScore(), 0);
    // The keys are removed, not set to zero, so a later read falls back to its default.
    EXPECT_FALSE(PlayerPrefs::HasKey(RandomLevelActivityManager::ACTIVITY_SCORE));
    EXPECT_FALSE(PlayerPrefs::HasKey(RandomLevelActivityManager::ACTIVITY_CLOSE));
    EXPECT_EQ(heard.Count(K::OnActivityConfigChange), 1u);
    // The start of v2 is 20 s ahead, so 25 s is enough for the second start message.
    Run(25);
    EXPECT_EQ(heard.Count(K::OnActivityStart), 2u);
}

TEST_F(ContestTimeline, PollingAfterTheRewardEndEndsAtANewVersionAndResumesAfterAFruitlessCycle) {
    Heard heard;
    heard.Listen({K::OnActivityConfigChange, K::OnActiveityRankChange});
    // Over in 5 s; the next edition starts 400 s later.
    Serve("ActivityConfig", Edition("v1", -100, -50, 5, 7, 400));
    Boot();
    ASSERT_TRUE(Until([&] { return random().GetActivityVersion() == "v1"; }));
    // The counts below start after the request that Boot caused. Count looks for the key with its
    // quotes, so "SP_ActivityConfig" is not taken for "ActivityConfig".
    const size_t before = order->Count("/v3/userpost", "ActivityConfig");

    // A cycle: 21 polls 10 s apart, for both contests; then none until the next start.
    Run(16 + 21 * 10 + 20);
    // The 21 polls take 210 s. The time before them covers the reward end and the first wait, and
    // the 20 s after them would show a poll too many.
    EXPECT_EQ(order->Count("/v3/userpost", "ActivityConfig") - before, 21u);
    // No edition is served to the painter contest, yet it asks once at Boot and then in each of
    // the 21 polls.
    EXPECT_EQ(order->Count("/v3/userpost", "SP_ActivityConfig"), 1u + 21u);
    EXPECT_GE(heard.Count(K::OnActiveityRankChange), 1u) << "the board was dropped";
    // About 346 s have now passed, still short of the next start at 400 s.
    Run(100);
    EXPECT_EQ(order->Count("/v3/userpost", "ActivityConfig") - before, 21u) << "quiet between cycles";

    // At the next start it polls again, and a new version ends the cycle.
    Run(100);
    // This point lies about 446 s in, within a new cycle whose progress is not fixed, so the check
    // asks only for more than 21.
    EXPECT_GT(order->Count("/v3/userpost", "ActivityConfig") - before, 21u);
    Serve("ActivityConfig", Edition("v2", 10, 100, 200));
    ASSERT_TRUE(Until([&] { return random().GetActivityVersion() == "v2"; }));
    // One change for v1 at Boot and one for v2; the polls that brought v1 again told nothing.
    EXPECT_EQ(heard.Count(K::OnActivityConfigChange), 2u);
    Settle();
    // Counted after Settle, so that a poll already on its way belongs to the base. The 30 s that
    // follow would hold about three polls if the cycle still ran.
    const size_t atNew = order->Count("/v3/userpost", "ActivityConfig");
    Run(30);
    EXPECT_EQ(order->Count("/v3/userpost", "ActivityConfig"), atNew) << "the cycle ended";
}

TEST_F(ContestTimeline, TheFirstWinEntersTheBoardBeforeTheScoreLaterWinsSendOnlyTheScore) {
    Serve("ActivityConfig", Edition("v1", -10, 600, 900));
    Serve("ActivityRank", Board(3, 4, 1));
    Boot();
    ASSERT_TRUE(Until([&] { return random().IsOpen(); }));
    EXPECT_EQ(order->IndexOf("/v3/usernotify", "ActivityRank"), -1) << "no board before a point";

    random().AddActivityScore(1);
    const int rank = order->IndexOf("/v3/usernotify", "ActivityRank");
    const int score = order->IndexOf("/v3/usersend", "ActivityScore");
    // IndexOf gives -1 for a missing request, and -1 would pass the order check below, so both
    // must be found first.
    ASSERT_GE(rank, 0);
    ASSERT_GE(score, 0);
    EXPECT_LT(rank, score);
    // The quotes are escaped because the board entry travels as JSON text inside the JSON body.
    // Its level is the score after the win, not before it.
    EXPECT_NE(order->sent[static_cast<size_t>(rank)].find(R"(\"level\":1)"), std::string::npos);
    EXPECT_TRUE(levelstest::Logged("play_activity", "v1", "0001"));
    ASSERT_TRUE(Until([&] { return random().GetSelfRank() > 0; }));
    EXPECT_EQ(random().GetSelfRankModel()->level, 1) << "the own entry shows the local score";

    random().AddActivityScore(1);
    EXPECT_EQ(order->Count("/v3/usernotify", "ActivityRank"), 1u);
    EXPECT_EQ(order->Count("/v3/usersend", "ActivityScore"), 2u);
    // The score is sent as the new total, 2, and not as the one point just gained.
    EXPECT_NE(order->sent.back().find("\"2\""), std::string::npos) << order->sent.back();
}

TEST_F(ContestTimeline, OnlyAFirstNormalWinOfItsModeInTheRunningEditionGivesThePainterAPoint) {
    // The painter edition's seed names the game mode that counts, here OneLineGame.
    Serve("SP_ActivityConfig", Edition("s1", -10, 600, 900, static_cast<int>(GameType::OneLineGame)));
    Boot();
    ASSERT_TRUE(Until([&] { return painter().IsOpen(); }));
    const struct {
        const char* name;
        GameType type;
        int points;
    } cases[] = {
        {"its mode", GameType::OneLineGame, 1},
        {"another mode", GameType::LineGame, 0},
        {"its mode again", GameType::OneLineGame, 1},
    };
    // The expected score runs 1, 1, 2: the win in the other mode leaves it unchanged.
    int total = 0;
    for (const auto& c : cases) {
        painter().AddActivityScore(1, c.type);
        total += c.points;
        EXPECT_EQ(painter().GetActivityScore(), total) << c.name;
    }
    EXPECT_EQ(order->Count("/v3/usernotify", "SP_ActivityRank"), 1u) << "the first point enters the board";
    // Two points make two score reports; the win in the other mode sends none.
    EXPECT_EQ(order->Count("/v3/usersend", "SP_ActivityScore"), 2u);

    // After the end nothing counts.
    env.driver().clock().SetUtcMillis(engine::Time::UtcNowMillis() + 700 * 1000);
    // No frame runs between the clock's jump and this call, so no timer has told the end yet. The
    // point has to be refused by comparing the time itself.
    painter().AddActivityScore(1, GameType::OneLineGame);
    EXPECT_EQ(painter().GetActivityScore(), total);
    EXPECT_EQ(PlayerPrefs::GetInt(SuperPainterActivityManager::ACTIVITY_SCORE), total);
}

TEST_F(ContestTimeline, ALatePlayPermissionStartsNoLevelAndLeavesTheNewerWaitWindowOpen) {
    Serve("ActivityConfig", Edition("v1", -10, 600, 900));
    Boot();
    ASSERT_TRUE(Until([&] { return random().IsOpen(); }));
    // The gate holds replies at the server until it is released, which lets the permission come
    // after its wait window has closed.
    auto gate = std::make_shared<testsupport::ReplyGate>();
    Serve("PlayActivity", json(1));
    Hold("PlayActivity", gate);

    // Looks at what reached the server, not at what the client sent, because the gate can only
    // hold a request that has arrived.
    auto arrived = [&](const std::string& key) {
        for (const auto& r : server.Requests())
            if (r.body.find("\"" + key + "\"") != std::string::npos) return true;
        return false;
    };
    random().PlayActivity();
    auto* ui = UIManager::Instance();
    ASSERT_TRUE(ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page));
    // Held at the server before the next request goes, so the gate lets this one go first.
    ASSERT_TRUE(Until([&] { return arrived("PlayActivity"); }));
    // That wait ran out; the player asks for the board, which opens a wait window of its own.
    ui->CloseWindow(UIWindowType::Loadingwait_Page);
    // Both replies wait at the same gate, so a release of one lets the permission through and
    // keeps the board's reply back. The board's wait window is then still needed when the late
    // permission is handled.
    Hold("ActivityRank", gate);
    random().ShowActivityRankWindow();
    ASSERT_TRUE(ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page));
    ASSERT_TRUE(Until([&] { return arrived("ActivityRank"); }, 200));

    gate->Release(1);  // the permission, late
    Settle();
    EXPECT_TRUE(ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page)) << "the board's wait window stays";
    EXPECT_NE(LevelStyleManager::Instance()->playType, PlayType::Activity) << "no level started";
    // Frees the board's reply, so that nothing is still held when the fixture stops the server.
    gate->Open();
    Settle();
}

TEST_F(ContestTimeline, APermissionInTimeStartsTheListEntryAtTheScore) {
    Serve("ActivityConfig", Edition("v1", -10, 600, 900));
    Serve("PlayActivity", json(1));
    Boot();
    ASSERT_TRUE(Until([&] { return random().IsOpen(); }));
    random().PlayActivity();
    ASSERT_TRUE(Until([&] { return LevelStyleManager::Instance()->playType == PlayType::Activity; }));
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Loadingwait_Page));
    // The score is still 0, so the entry to play is the first of the list.
    const RandomLevelModel& first = random().levelData.front();
    EXPECT_EQ(LevelStyleManager::Instance()->currentLevelStyle, first.levelStyle);

    // The end sends the player home.
    Messenger<>::Broadcast<K::OnActivityEnd>();
    EXPECT_EQ(LevelStyleManager::Instance()->playType, PlayType::None);
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Home_Page));
}

TEST_F(ContestTimeline, TheNextLevelIsTheListEntryAtTheScoreAndTheListsEndGoesHome) {
    Serve("ActivityConfig", Edition("v1", -10, 600, 900));
    Boot();
    ASSERT_TRUE(Until([&] { return random().IsOpen(); }));
    auto* catalogue = LevelStyleManager::Instance();
    // The score is also the index of the next entry, counted from zero: with 2 points the third
    // entry, levelData[2], is next.
    random().AddActivityScore(2);
    // Set by hand because no level was started here; the next-level message takes the contest's
    // road by this play type.
    catalogue->playType = PlayType::Activity;
    Messenger<>::Broadcast<K::StartPlayNextLevel>();
    EXPECT_EQ(catalogue->playType, PlayType::Activity);
    EXPECT_EQ(catalogue->currentLevelStyle, random().levelData[2].levelStyle);
    EXPECT_EQ(catalogue->GetCurrentLevelIndexManager()->GetCurrentLevel(), random().levelData[2].level);

    // Added to the 2 points already there, this makes the score equal to the list's length, one
    // past its last entry.
    random().AddActivityScore(random().GetTotalLevelCount() - 2);
    Messenger<>::Broadcast<K::StartPlayNextLevel>();
    EXPECT_EQ(catalogue->playType, PlayType::None);
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Home_Page));
    auto* toast = dynamic_cast<LockPageWindow*>(UIManager::Instance()->FindWindow(UIWindowType::Lock_Page));
    ASSERT_TRUE(toast && toast->tipText);
    EXPECT_EQ(toast->tipText->text(), "Bravo! You have finished every level of the contest.");
    // Lets the score requests be answered before the fixture is taken down.
    Settle();
}

// Score and reward flag reach the disk when written: a store opened afresh on the same folder
// sees them, as after a crash.
class ContestStore : public ContestEnv {
protected:
    // Folder is static because it is called before the base class exists; the path it gives makes
    // the preferences go to disk.
    ContestStore() : ContestEnv(Folder()) {}
    static std::string Folder() {
        // Made once, so the constructor and the second store name the same folder. The process id
        // keeps runs side by side apart.
        static const std::string folder =
            ::testing::TempDir() + "contest_store_" + std::to_string(::getpid());
        return folder;
    }
};

TEST_F(ContestStore, ScoreAndRewardFlagAreFlushedWhenWritten) {
    // The contest has ended but its reward time is still running. The random-level contest takes
    // the point below even so, unlike the painter contest after its end.
    Serve("ActivityConfig", Edition("v1", -100, -10, 600));
    Boot();
    ASSERT_TRUE(Until([&] { return random().GetActivityVersion() == "v1"; }));
    random().AddActivityScore(1);
    random().GiveActivityReward(0);
    // The game's own store is still open at this point, so the second one can see only what has
    // already been written to disk.
    engine::PrefStore reread(Folder());
    EXPECT_EQ(reread.GetInt(RandomLevelActivityManager::ACTIVITY_SCORE, 0), 1);
    EXPECT_EQ(reread.GetInt(RandomLevelActivityManager::ACTIVITY_CLOSE, 0), 1);
    Settle();
}

}  // namespace
