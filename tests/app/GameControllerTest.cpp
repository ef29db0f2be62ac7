// The game controller once the game is in "Main": pause and resume (the store, the two local
// notifications, the rating reward), the tutorial gate and the feature-unlock check.
#include <string>
#include <vector>

#include "backend/sync/ServerGameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/ui/LockPageWindow.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/settlement/SettlementController.h"
#include "levels/settlement/TriggerController.h"
#include "rewards/ItemManager.h"
#include "tests/app/StartupTestSupport.h"

using startuptest::StartupEnv;

namespace {

// The start of a UTC day in milliseconds, so what a case adds to it is the time of day: 43'200'750
// more is 12:00:00.750.
constexpr int64_t kNewYear = 1767225600000;  // 2026-01-01 00:00 UTC

// One pause: the device clock at that moment and the delay expected for the daily notification.
// The last two fields have defaults, so cases that rely on the device clock alone leave them out.
struct NotificationCase {
    const char* name;
    int64_t utcMillis;
    int64_t dailyDelayMs;
    // A server time received this long before the pause (0: none, the device clock counts).
    int64_t serverTime = 0;
    // How far the device clock moves between receiving the server time and the pause. It is read
    // only when serverTime is not 0.
    int64_t secondsSinceServerTime = 0;
};

class NotificationTest : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(NotificationTest, PauseSavesAndSchedulesBothResumeCancelsAndClears) {
    const NotificationCase& c = GetParam();
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    env.notifications->ClearCalls();
    // The device clock at the pause; no server time is known unless the case gives one (the
    // shipped servers never answer).
    if (c.serverTime) {
        // The device clock is first set back to the moment the server's answer came in, then moved
        // on to the pause, so the elapsed time is real to the code. In the last case the answer
        // arrives at 00:59:40 on the device clock and the pause follows at 01:00:00. Setting the
        // server time after the final clock value would lose those 20 seconds.
        env.clock->SetUtcMillis(c.utcMillis - c.secondsSinceServerTime * 1000);
        tarvolen::ServerGameData::Instance()->SetServerTime(c.serverTime);
    }
    env.clock->SetUtcMillis(c.utcMillis);

    // Saved in memory only; the pause must write it. (The language is read first: its first
    // reading saves the store by itself.)
    LanguagesController::Instance();
    engine::PlayerPrefs::SetString("probe", "kept");
    {
        // A second store opened on the same folder sees what is on disk, not the values
        // PlayerPrefs holds in memory. That is how the test tells a saved value from one merely
        // set.
        engine::PrefStore reread(env.prefsDir.Path());
        ASSERT_FALSE(reread.HasKey("probe")) << "not on disk before the pause";
    }
    env.eng->SetApplicationPause(true);
    {
        engine::PrefStore reread(env.prefsDir.Path());
        EXPECT_EQ(reread.GetString("probe", ""), "kept");
    }

    const auto& pending = env.notifications->Pending();
    // An assert, because both entries are read by index below.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 1);
    // Six hours after the pause: 6 * 3600 * 1000 ms, whatever the time of day.
    EXPECT_EQ(pending[0].delayMs, 21'600'000);
    EXPECT_EQ(pending[0].text, "Your puzzles are waiting! Come back and play.");
    EXPECT_EQ(pending[1].id, 2);
    // The daily delay runs to 23:59:59 of the current day. From noon and 750 ms, 86'399'000 -
    // 43'200'750 leaves 43'198'250, cut to 43'198'000. From 23:59:59.500 the difference is -500,
    // which becomes 0.
    EXPECT_EQ(pending[1].delayMs, c.dailyDelayMs);
    EXPECT_EQ(pending[1].text, "Your daily rewards are ready to claim!");
    for (const auto& n : pending) {
        EXPECT_EQ(n.title, "Brenvika");
        EXPECT_EQ(n.channel, "default");
        EXPECT_EQ(std::vector<int>(n.color, n.color + 4), (std::vector<int>{255, 68, 68, 255}));
    }

    // Drops the calls recorded so far, so the list compared below holds only what the resume does.
    env.notifications->ClearCalls();
    env.eng->SetApplicationPause(false);
    EXPECT_TRUE(env.notifications->Pending().empty());
    std::vector<std::string> calls;
    // Method name and id are joined into one word, as in "Cancel1". ClearShown carries no id, so
    // its name stands alone. The comparison also fixes the order: both cancels, then the clearing
    // of those already shown.
    for (const auto& call : env.notifications->Calls()) calls.push_back(call.method + call.Param("id"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Cancel1", "Cancel2", "ClearShown"}));
}

// The last case proves that the server time wins over the device clock: by the device's 01:00:00
// alone the delay would be 82'799'000, not 0. Case names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TimesOfDay, NotificationTest,
    ::testing::Values(NotificationCase{"Midnight", kNewYear, 86'399'000},
                      // 11:59:58.250 left: whole seconds, the fraction dropped.
                      NotificationCase{"NoonAndABit", kNewYear + 43'200'750, 43'198'000},
                      // Half a second before the day's last second ends: 0, never negative.
                      NotificationCase{"LastHalfSecond", kNewYear + 86'399'500, 0},
                      NotificationCase{"LastMillisecond", kNewYear + 86'399'999, 0},
                      // The server said 23:59:50 (kept 5 s ahead) and 20 s went by since: the day
                      // by the server's date ended 16 s ago; the delay stays 0.
                      NotificationCase{"PastTheServersDayEnd", kNewYear + 3'600'000, 0, kNewYear + 86'390'000,
                                       20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameControllerTest, ComingBackFromTheRatingPagePaysOneHintOnce) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ItemManager* items = ItemManager::Instance();
    // Compared as a difference, so the test does not depend on how many hints a new player starts
    // with.
    const int before = items->GetItemCount();
    // Sets the flag that marks the player as sent to the rating page. The resume pays on it and
    // clears it, which is why a second pause and resume pays nothing.
    TriggerController::Instance()->goto_RateApp = true;

    env.eng->SetApplicationPause(true);
    EXPECT_EQ(items->GetItemCount(), before) << "the reward waits for the return";
    env.eng->SetApplicationPause(false);
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Reward_Page));
    EXPECT_EQ(items->GetItemCount(), before + 1);
    EXPECT_FALSE(TriggerController::Instance()->goto_RateApp);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rated_app", 0), 1);

    // Closed by hand, so that the last check can tell whether the second return opened the window
    // again.
    UIManager::Instance()->CloseWindow(UIWindowType::Reward_Page);
    env.eng->SetApplicationPause(true);
    env.eng->SetApplicationPause(false);
    EXPECT_EQ(items->GetItemCount(), before + 1) << "a second return pays nothing";
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Reward_Page));
}

// One question to the gate: the settled level count, the stored tutorial step, and the step and
// first flag passed in. The rest is what must come out: the answer, the stored step and whether
// input is on.
struct GuidanceCase {
    int settled;
    int stored;
    int step;
    bool first;
    bool answer;
    int storedAfter;
    // Whether UI input is on afterwards; nullopt: untouched (left as it was, on).
    bool inputOn;
};

// The rows show the rule. With fewer than two settled levels, the gate says yes when the asked
// step equals the stored one, and then switches input off. With the first flag, a stored 3 or 4
// goes back to 1 before the comparison, so {1, 4, 1, true} is accepted and leaves 1; a stored 5
// stays and is refused. From two settled levels on the answer is no, even for a matching step.
TEST(GameControllerTest, TheTutorialGate) {
    const GuidanceCase cases[] = {
        {0, 3, 3, false, true, 3, false}, {1, 3, 2, false, false, 3, true}, {0, 3, 1, true, true, 1, false},
        {1, 4, 1, true, true, 1, false},  {0, 5, 1, true, false, 5, true},  {2, 3, 3, false, false, 3, true},
        {7, 1, 1, true, false, 1, true},
    };
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    GameController* gc = GameController::Instance();
    engine::GameObject* input = gc->EventSystemObject();
    ASSERT_NE(input, nullptr);
    for (const GuidanceCase& c : cases) {
        SCOPED_TRACE("settled " + std::to_string(c.settled) + ", stored " + std::to_string(c.stored) +
                     ", step " + std::to_string(c.step) + (c.first ? ", first" : ""));
        SettlementController::Instance()->settlementCount = c.settled;
        engine::PlayerPrefs::SetInt(GameController::GUIDANCE, c.stored);
        // One launched game serves all the rows, and an accepted step leaves input off, so it is
        // switched on again before each question.
        input->SetActive(true);
        EXPECT_EQ(gc->bCheckGuidance(c.step, c.first), c.answer);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameController::GUIDANCE, 1), c.storedAfter);
        EXPECT_EQ(input->activeSelf(), c.inputOn);
    }
    // With two or more settled levels the gate leaves input alone, even when it was off.
    SettlementController::Instance()->settlementCount = 2;
    input->SetActive(false);
    EXPECT_FALSE(gc->bCheckGuidance(1, true));
    EXPECT_FALSE(input->activeSelf());

    // Finishing a step moves the stored one from 2 to 3 and gives input back. Input is still off
    // from the check above, so the last line sees a real change.
    engine::PlayerPrefs::SetInt(GameController::GUIDANCE, 2);
    gc->AfterOneStepGuidance();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameController::GUIDANCE, 1), 3);
    EXPECT_TRUE(input->activeSelf());
}

TEST(GameControllerTest, FeatureUnlockFollowsTheSettledCountUntilClicked) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    GameController* gc = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    // One below the threshold of 10 for the sign feature.
    SettlementController::Instance()->settlementCount = 9;

    // With true as the second argument, a locked feature also opens the lock window with its hint.
    EXPECT_FALSE(gc->bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, true));
    auto* toast = ui->FindWindow(UIWindowType::Lock_Page);
    ASSERT_TRUE(toast && toast->IsOpen());
    EXPECT_EQ(static_cast<LockPageWindow*>(toast)->tipText->text(), "Pass 10 levels to unlock.");
    // Closed here so that the later checks for a closed lock window mean that no new one was
    // opened.
    ui->CloseWindow(UIWindowType::Lock_Page);

    // These two features have no threshold to pass: they are open with 0 settled levels and raise
    // no toast.
    for (auto open : {ENUM_FUNCTION_UNLOCK::EM_RANK, ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT}) {
        SettlementController::Instance()->settlementCount = 0;
        EXPECT_TRUE(gc->bIsFunctionOpen(open, true)) << ToString(open);
    }
    EXPECT_FALSE(ui->GetWindowIsOpen(UIWindowType::Lock_Page));

    SettlementController::Instance()->settlementCount = 10;
    EXPECT_TRUE(gc->bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, true));
    EXPECT_FALSE(ui->GetWindowIsOpen(UIWindowType::Lock_Page));

    // A feature button: locked, then lit until its first click, then plain; a raised threshold
    // does not lock it again.
    engine::GameObject* button = engine::GameObject::Create("SignButton");
    // A bare button with just the children whose state is checked: the lock and the light, both
    // under a Panel.
    engine::GameObject* panel = engine::GameObject::Create("Panel", button);
    engine::GameObject* lock = engine::GameObject::Create("LockImage", panel);
    engine::GameObject* light = engine::GameObject::Create("light", panel);
    SettlementController::Instance()->settlementCount = 3;
    gc->CheckFunctionOpenAndFirstOpen(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(light->activeSelf());
    SettlementController::Instance()->settlementCount = 10;
    gc->CheckFunctionOpenAndFirstOpen(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(light->activeSelf());
    gc->SetRecordFuncClicked(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    // The click is kept in the preferences under "FuncUnlock" followed by the feature's name.
    EXPECT_EQ(engine::PlayerPrefs::GetString("FuncUnlockEM_SIGN", ""), "Clicked");
    EXPECT_FALSE(light->activeSelf());
    // Dropping the count to 0 puts the player below the threshold, just as raising the threshold
    // would. Neither the lock nor the light may come back.
    SettlementController::Instance()->settlementCount = 0;
    gc->CheckFunctionOpenAndFirstOpen(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(light->activeSelf());
}

// The test installs no gates itself, so the answers that change between 9 and 10 settled levels
// come from what the launch connected.
TEST(GameControllerTest, TheLevelFlowsWindowsAskTheControllersFeatureGates) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    SettlementController::Instance()->settlementCount = 9;
    EXPECT_FALSE(FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, false));
    SettlementController::Instance()->settlementCount = 10;
    EXPECT_TRUE(FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, false));

    engine::GameObject* button = engine::GameObject::Create("SignButton");
    // This Panel has no LockImage, so the check also has to cope with a button that lacks one.
    engine::GameObject* light =
        engine::GameObject::Create("light", engine::GameObject::Create("Panel", button));
    FunctionGates::CheckFunctionOpenAndFirstOpen(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    EXPECT_TRUE(light->activeSelf());
    FunctionGates::SetRecordFuncClicked(button, ENUM_FUNCTION_UNLOCK::EM_SIGN);
    // The same key that the controller writes when called directly, so both routes share one
    // record.
    EXPECT_EQ(engine::PlayerPrefs::GetString("FuncUnlockEM_SIGN", ""), "Clicked");
}

}  // namespace
