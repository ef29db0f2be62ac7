// The settled-level counters, the rate pacing on the engine, sharing, and the unlock controller.
#include <gtest/gtest.h>

#include "backend/sync/ServerGameData.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/settlement/SettlementController.h"
#include "levels/settlement/ThirdController.h"
#include "levels/settlement/TriggerController.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "online/TimeHelper.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using levelstest::CatalogueEnv;

// Runs the settlement, trigger, sharing and unlock controllers on a catalogue environment and
// checks what they store, send, log and show. Messages are the way in for finished levels and
// unlocked game types; the stored records and the recorded transport are the way out. The
// controllers are singletons that take their state from the store, so tests write the stored
// values before they first ask for an instance. RatePacing adds loaded assets, because its prompt
// is a real window.
class Settlement : public ::testing::Test {
protected:
    // RankOpen and the feature hooks are shared by the whole process; left changed, they would
    // alter the tests that run next.
    ~Settlement() override {
        SettlementController::RankOpen() = [] { return true; };
        FeatureHooks::Install(m_savedHooks);
    }
    // The install's media source, as the analytics would answer it.
    void SetMediaSource(std::string source) {
        FeatureHooks::SetMediaSourceQuery([source] { return source; });
    }
    // Declared before the environment, so the hooks are copied before its construction and before
    // a test installs its own.
    FeatureHooks::Calls m_savedHooks = FeatureHooks::Installed();
    CatalogueEnv c;
};

TEST_F(Settlement, CountersStartFromTheStoreAndEachAddIsStoredAtOnce) {
    PlayerPrefs::SetInt(SettlementController::SETTLEMENT, 4);
    PlayerPrefs::SetInt(SettlementController::ACTIVITY, 2);
    auto* s = SettlementController::Instance();
    EXPECT_EQ(s->GetCount(), 4);
    EXPECT_EQ(s->GetAllCount(), 6);
    int heard = 0;
    Messenger<>::AddListener(MessageDefines::OnSettlementAddCount,
                             Messenger<>::Callback::Bind([&] { ++heard; }));
    s->AddCount(1);
    s->AddActivityCount(3);
    s->AddChallengeCount(2);
    // Three adds, one message: only AddCount announces itself.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("settlementCount"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("activityCount"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("challengeCount"), 2);
    // The total is 5 settled levels and 5 activity levels. The 2 challenge levels are stored but
    // not part of it.
    EXPECT_EQ(s->GetAllCount(), 10);
    // Only the settlement count goes to the server, as "level".
    ASSERT_EQ(c.transport->sent.size(), 1u);
    EXPECT_NE(c.transport->sent[0].body.find("\"level\""), std::string::npos) << c.transport->sent[0].body;
    // The server gets the new total, 5, as quoted text, not the step of 1.
    EXPECT_NE(c.transport->sent[0].body.find("\"5\""), std::string::npos) << c.transport->sent[0].body;
}

TEST_F(Settlement, ClosedLeaderboardSendsNothingAndAnOverflowIsRefused) {
    SettlementController::RankOpen() = [] { return false; };
    PlayerPrefs::SetInt(SettlementController::SETTLEMENT, 2147483647);
    auto* s = SettlementController::Instance();
    s->AddCount(1);
    EXPECT_TRUE(
        c.env.log.Contains(LogLevel::Error, "\"settlementCount\" 2147483647 + 1 leaves the integer range"));
    EXPECT_EQ(s->GetCount(), 2147483647);
    PlayerPrefs::SetInt(SettlementController::SETTLEMENT, 0);
    // The controller holds its own copy of the count, so changing the store alone would leave it
    // at the maximum and the next add would be refused again.
    SettlementController::Instance()->settlementCount = 0;
    s->AddCount(1);
    EXPECT_EQ(s->GetCount(), 1);
    // The second add did succeed, so it is the closed leaderboard, not the refusal, that this line
    // proves.
    EXPECT_TRUE(c.transport->sent.empty());
}

class RatePacing : public Settlement {
protected:
    // The first call creates the controller, which reads the stored day record. A test that wants
    // a certain record must store it before, and must call this before Finish so that someone
    // counts the levels.
    TriggerController& T() { return *TriggerController::Instance(); }
    void Finish(int levels) {
        for (int i = 0; i < levels; ++i) Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    }
    bool PromptOpen() { return c.env.manager->GetWindowIsOpen(UIWindowType::RateAppWindow); }
    // Opening the prompt needs the loaded assets. A failed assertion in SetUp also skips the test
    // body.
    void SetUp() override { ASSERT_EQ(c.env.LoadAndWait(), 1); }
};

TEST_F(RatePacing, FreshInstallStoresAnEmptyDayAndTheFirstStepTakesOverToday) {
    auto& t = T();
    EXPECT_EQ(CommonDataManager::Instance().AdsModels(),
              R"({"day":0,"count":0,"gameTime":0,"rateApp_time":0})");
    Finish(1);
    EXPECT_EQ(t.GameDay_model.gameTime, 1);
    EXPECT_FALSE(t.OpenAD(0));
    // The finished level is counted on day 0 first; OpenAD then moves the record to today and
    // keeps the count at 1.
    const int today = TimeHelper::GetDays();
    EXPECT_EQ(t.day, today);
    EXPECT_EQ(CommonDataManager::Instance().AdsModels(),
              R"({"day":)" + std::to_string(today) + R"(,"count":0,"gameTime":1,"rateApp_time":0})");
    EXPECT_FALSE(PromptOpen());
}

TEST_F(RatePacing, TheSeventhLevelOpensThePromptOnceAndTheFourteenthAgain) {
    const int today = TimeHelper::GetDays();
    // Today's number is stored, so no change of day resets the 6 levels, and the next one makes 7.
    CommonDataManager::Instance().SetAdsModels(R"({"day":)" + std::to_string(today) +
                                               R"(,"count":0,"gameTime":6,"rateApp_time":0})");
    auto& t = T();
    Finish(1);
    EXPECT_FALSE(t.OpenAD(0));
    EXPECT_TRUE(PromptOpen());
    c.env.manager->CloseWindow(UIWindowType::RateAppWindow);
    EXPECT_FALSE(t.OpenAD(0));  // the step ran already for this level
    EXPECT_FALSE(PromptOpen());
    // 7 and 6 make 13, which is no multiple of 7; one more makes 14. The prompt opens again, so
    // showing it once has not used up the day's limit.
    Finish(6);
    t.OpenAD(0);
    EXPECT_FALSE(PromptOpen());  // thirteen
    Finish(1);
    t.OpenAD(0);
    EXPECT_TRUE(PromptOpen());
}

TEST_F(RatePacing, ANewDayCountsItsFirstLevelAsOne) {
    CommonDataManager::Instance().SetAdsModels(R"({"day":3,"count":2,"gameTime":6,"rateApp_time":1})");
    auto& t = T();
    Finish(1);
    EXPECT_EQ(t.GameDay_model.gameTime, 7);
    // The change of day comes before the rate check. The other way round, the count of 7 would
    // open the prompt with yesterday's levels; after it the count is 1.
    t.OpenAD(0);
    EXPECT_EQ(t.GameDay_model, (GameDayModel{TimeHelper::GetDays(), 0, 1, 0}));
    EXPECT_FALSE(PromptOpen());
}

TEST_F(RatePacing, TheServerIntervalOrganicInstallsAndARatedAppDecide) {
    struct Case {
        const char* name;
        int pop;
        const char* source;
        int rated;
        int gameTime;
        bool due;
    };
    const Case cases[] = {
        {"default interval, seventh level", 7, "", 0, 7, true},
        {"interval 0: never", 0, "", 0, 7, false},
        {"interval -1: every level", -1, "", 0, 3, true},
        {"organic install: never", 7, "Organic", 0, 7, false},
        {"rated app: never", 7, "", 1, 7, false},
    };
    // Each case sets the interval, the install source, the rated mark and the record anew, so
    // nothing carries over. The record is put straight into the controller, without messages or
    // the store.
    for (const auto& k : cases) {
        Game_Data data;
        data.rateApp_POP = k.pop;
        tarvolen::ServerGameData::Instance()->SetData(data);
        SetMediaSource(k.source);
        PlayerPrefs::SetInt(TriggerController::RATED_APP, k.rated);
        T().GameDay_model = GameDayModel{TimeHelper::GetDays(), 0, k.gameTime, 0};
        EXPECT_EQ(T().CheckShowRateApp(), k.due) << k.name;
    }
}

TEST_F(RatePacing, ABrokenStoredDayRecordIsReplacedByAFreshOne) {
    CommonDataManager::Instance().SetAdsModels("{\"day\":");
    // Called only to create the controller, which reads the broken text, warns and stores an empty
    // record in its place.
    T();
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Warning, "TriggerController: the stored \"admodel\""));
    EXPECT_EQ(CommonDataManager::Instance().AdsModels(),
              R"({"day":0,"count":0,"gameTime":0,"rateApp_time":0})");
}

TEST_F(Settlement, RatedMarkIsSavedAtOnceOnlyWhenForced) {
    auto& t = *TriggerController::Instance();
    // The argument is not the value of the mark: with false the preference still reads 1.
    t.SetRatedAppSymbol(false);
    EXPECT_EQ(PlayerPrefs::GetInt("rated_app"), 1);
}

TEST_F(Settlement, ShareRecordCarriesTheTimeAndGoesToTheDeviceBridge) {
    auto share =
        ThirdController::MakeShareContent("https://img.example/share.png", "brenvika://play", 1767225600.25);
    EXPECT_EQ(share.title, "New Brenvika!");
    EXPECT_EQ(share.content, "Can you beate me?");
    EXPECT_EQ(share.quote, "Play");
    EXPECT_EQ(share.referenceTxt, "");
    // The time is added as a query, which makes the image address differ from one share to the
    // next. A quarter second is kept as .25, and a whole number is written without decimals.
    EXPECT_EQ(share.imageUrl, "https://img.example/share.png?1767225600.25");
    EXPECT_EQ(share.linkUrl, "brenvika://play");
    EXPECT_EQ(ThirdController::MakeShareContent("a", "", 1767225600).imageUrl, "a?1767225600");

    fwtest::RecordedDeviceServices services;
    auto bridge = std::make_shared<engine::platform::RecordingDeviceBridge>();
    engine::platform::DeviceBridge::SetInstance(bridge);
    int videos = 0;
    FeatureHooks::SetVideoShower([&] { ++videos; });
    auto* third = ThirdController::Instance();
    third->shareImageUrl = "https://img.example/share.png";
    third->ShareContent();
    third->RateUs();
    third->ShowAD();
    // Removed right after the calls, so an assertion that ends the test early cannot leave the
    // recording bridge installed.
    engine::platform::DeviceBridge::SetInstance(nullptr);
    EXPECT_EQ(videos, 1) << "the rewarded video goes through the ads' hook";
    ASSERT_EQ(services->shares.size(), 1u);
    EXPECT_EQ(services->shares[0].title, "New Brenvika!");
    // rfind with position 0 tests the beginning only, since the time after the question mark
    // changes with each run.
    EXPECT_EQ(services->shares[0].imageUrl.rfind("https://img.example/share.png?", 0), 0u);
    std::vector<std::string> calls;
    for (const auto& call : bridge->Calls()) calls.push_back(call.method);
    // Only the store page went through the bridge; the share is found in the recorded services and
    // the video in the hook's counter.
    EXPECT_EQ(calls, (std::vector<std::string>{"OpenStorePage"}));
    ASSERT_FALSE(levelstest::RecordedEvents().empty());
    EXPECT_EQ(levelstest::RecordedEvents().back(),
              (levelstest::LoggedEvent{"rate_us", "action", "show", false}));
}

// The types 0 to 9 are open from the start, so 10 stands for a type outside the defaults.
TEST_F(Settlement, EveryGameTypeIsOpenAndUnlockEffectsWaitOnlyForTypesOutsideTheDefaults) {
    auto* u = UnlockGameTypeController::Instance();
    for (int t = 0; t <= 9; ++t) EXPECT_TRUE(u->IsUnlock(static_cast<GameType>(t))) << t;
    EXPECT_FALSE(u->IsUnlock(static_cast<GameType>(10)));
    Messenger<GameType>::Broadcast(MessageDefines::OnUnlockGame, GameType::EscapeGame);
    EXPECT_TRUE(u->GetShowUnlockEffectTypes().empty());
    Messenger<GameType>::Broadcast(MessageDefines::OnUnlockGame, static_cast<GameType>(10));
    Messenger<GameType>::Broadcast(MessageDefines::OnUnlockGame, static_cast<GameType>(10));
    // Announced twice, kept once: a repeated message must not queue a second effect.
    EXPECT_EQ(u->GetShowUnlockEffectTypes(), (std::vector<GameType>{static_cast<GameType>(10)}));
    u->AddUnlockGameType(GameType::EscapeGame);
    u->AddUnlockGameType(GameType::EscapeGame);
    EXPECT_EQ(CommonDataManager::Instance().UnlockGameInfo(),
              R"({"unlockTypes":[8],"showUnlockTypes":[10]})");
    // Waiting for its effect does not unlock a type; the two lists are independent, and clearing
    // the effects leaves the unlocked 8 in place.
    EXPECT_TRUE(u->IsUnlock(static_cast<GameType>(10)) == false);
    u->ClearShowUnlockEffectType();
    EXPECT_EQ(CommonDataManager::Instance().UnlockGameInfo(), R"({"unlockTypes":[8],"showUnlockTypes":[]})");
    EXPECT_EQ(u->GetPassUnlockLevelNum(GameType::Jigsaw), 0);
}

TEST_F(Settlement, AStoredUnlockRecordThatIsNoRecordIsKeptAside) {
    CommonDataManager::Instance().SetUnlockGameInfo(R"({"unlockTypes":"8"})");
    auto* u = UnlockGameTypeController::Instance();
    // Text where a list belongs makes the whole record unusable, so the controller starts empty
    // and keeps the raw text under another key.
    EXPECT_TRUE(u->unlockInfo.unlockTypes.empty());
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "kept under \"unlockGameTypeInfo_corrupt\""));
    EXPECT_EQ(CommonDataManager::Instance().GetValue<std::string>("unlockGameTypeInfo_corrupt", ""),
              R"({"unlockTypes":"8"})");
}

TEST_F(Settlement, StoredUnlockTypesThatAreNoPuzzleModeAreDropped) {
    CommonDataManager::Instance().SetUnlockGameInfo(
        R"({"unlockTypes":[0,8,99,-1],"showUnlockTypes":[7,99]})");
    auto* u = UnlockGameTypeController::Instance();
    EXPECT_EQ(u->unlockInfo.unlockTypes, std::vector<GameType>{GameType::EscapeGame});
    EXPECT_EQ(u->unlockInfo.showUnlockTypes, std::vector<GameType>{static_cast<GameType>(7)});
    // Here single entries are dropped and the rest is kept. The first list loses 0, 99 and -1, the
    // second loses 99, which makes 4; the same number in both lists counts twice.
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Warning, "names 4 game types that are no puzzle mode"));
}

}  // namespace
