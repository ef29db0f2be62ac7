// Building the catalogue: one game type a frame, parses on one worker thread, one signal on the
// main thread whatever fails, and a quit that waits for the worker.
#include <gtest/gtest.h>

#include <thread>

#include "tests/levels/LevelsTestSupport.h"
#include "tests/modes/testmodes/lamps/LampsLevelManager.h"
#include "tests/modes/testmodes/lamps/RegisterLampsMode.h"
#include "tests/modes/testmodes/tally/RegisterTallyMode.h"
#include "tests/modes/testmodes/tally/TallyLevelManager.h"

namespace {

using engine::LogLevel;
using levelstest::CatalogueEnv;
using levelstest::FixtureLevelManager;
using levelstest::Gate;
using testmodes::lamps::LampsLevelManager;
using testmodes::tally::TallyLevelManager;

class CatalogueLoading : public ::testing::Test {
protected:
    // Both types use the same manager class, so the parses of both stop at the shared gate. It has
    // to run before StartLoading, because the environment starts with no modes registered.
    void RegisterTestModes() {
        LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
        LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::FillGame, "Test_Challenge_Load_Info");
    }
    // Built anew for each test, which clears the registered modes and opens the gate, so no test
    // sees what another one registered.
    CatalogueEnv c;
};

TEST_F(CatalogueLoading, TheTestModesGetTheirManagersOneTypeAFrameAndTheirParsesOffTheMainThread) {
    RegisterLampsMode();
    RegisterTallyMode();
    c.StartLoading();
    // Step 0 (the lamps' type) runs when the build starts, step 1 (the tally's) a frame later.
    auto& cat = c.catalogue();
    EXPECT_NE(cat.GetLevelIndexManager(LevelStyle::Line_Test_1), nullptr);
    EXPECT_EQ(cat.GetLevelIndexManager(LevelStyle::Line_Test_2), nullptr);
    c.env.ui.Frame();
    EXPECT_NE(cat.GetLevelIndexManager(LevelStyle::Line_Test_2), nullptr);
    ASSERT_TRUE(c.FramesUntil([&] { return c.loadedSignals > 0; }));
    // The wait above ends at the first signal; these extra frames give a wrong second one the
    // chance to arrive before the count is checked.
    for (int i = 0; i < 10; ++i) c.env.ui.Frame();
    EXPECT_EQ(c.loadedSignals, 1);
    EXPECT_TRUE(c.signalOnMainThread);

    auto* lamps = dynamic_cast<LampsLevelManager*>(cat.GetLevelIndexManager(LevelStyle::Line_Test_1));
    auto* tally = dynamic_cast<TallyLevelManager*>(cat.GetLevelIndexManager(LevelStyle::Line_Test_2));
    // The casts give null if the catalogue made a manager of another class, so this also checks
    // which class was registered for each type.
    ASSERT_TRUE(lamps && tally);
    EXPECT_NE(lamps->parsedOn, c.mainThread);
    EXPECT_EQ(tally->parsedOn, lamps->parsedOn);  // one worker for all
    EXPECT_EQ(lamps->GetTotalLevelNum(), 3);
    // The vector counts from 0, so levels[1] is the second level, while GetLevel(2) below counts
    // from 1 and asks for the last of two.
    EXPECT_EQ(lamps->levels[1].lit, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(tally->GetTotalLevelNum(), 2);
    ASSERT_NE(tally->GetLevel(2), nullptr);
    EXPECT_EQ(tally->GetLevel(2)->target, 5);
    EXPECT_EQ(cat.GetAllGameType(), (std::vector<GameType>{GameType::LineGame, GameType::FillGame}));
    // The fields come from the entry; the type's first style is marked open.
    EXPECT_EQ(lamps->styleName, "Lamps 1");
    EXPECT_EQ(lamps->levelFile, "lamps");
    EXPECT_EQ(lamps->finishedFile, "Lamps_1");
    // The default of -1 tells a key that was not written from one stored as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lamps_1_open", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tally_1_open", -1), 1);
    // The seven types without a mode were each skipped with one line.
    EXPECT_TRUE(
        c.env.log.Contains(LogLevel::Info, "no mode is registered for game type 3; \"Rolling_Load_Info\""));
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Info, "game type 9; \"Rollball_Load_Info\" is skipped"));
    size_t skipped = 0;
    // Each comparison adds 1 for a line that contains the words and 0 otherwise. Seven skipped
    // types and the two registered ones make nine in all.
    for (const auto& l : c.env.log.Lines()) skipped += l.text.find("is skipped") != std::string::npos;
    EXPECT_EQ(skipped, 7u);
}

TEST_F(CatalogueLoading, NoSignalBeforeTheLastParseEnds) {
    RegisterTestModes();
    // The gate closes before loading starts; otherwise the worker could be through the first parse
    // before the test looks.
    Gate().Close();
    c.StartLoading();
    // One type is built per frame, so 30 frames are more than the nine types need.
    for (int i = 0; i < 30; ++i) c.env.ui.Frame();
    // Every manager was made and the worker holds at the first parse.
    ASSERT_TRUE(Gate().AwaitEntered(1));
    // Further frames with the worker held: a signal tied to the managers being made, not to the
    // parses ending, would show up here.
    for (int i = 0; i < 10; ++i) c.env.ui.Frame();
    EXPECT_EQ(c.loadedSignals, 0);
    // The five managers exist although no parse has finished, so making them does not wait for the
    // worker.
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::FillGame)->size(), 5u);
    Gate().Open();
    ASSERT_TRUE(c.FramesUntil([&] { return c.loadedSignals > 0; }));
    // Style 9915 belongs to the type that is built last. Its parseDone is a plain bool written by
    // the worker, so it is read after the signal and not while the parse may still run.
    EXPECT_TRUE(c.Manager(9915)->parseDone);
    EXPECT_EQ(c.Manager(9915)->GetTotalLevelNum(), 8);
}

TEST_F(CatalogueLoading, NoModesAtAllStillEndsWithTheSignal) {
    // LoadAndWait returns the number of signals heard, so a build that never signals gives 0 after
    // the 20 second limit instead of hanging.
    EXPECT_EQ(c.LoadAndWait(), 1);
    EXPECT_TRUE(c.catalogue().GetAllGameType().empty());
}

TEST_F(CatalogueLoading, AMalformedPackageOfATestModeKeepsTheLevelsBeforeTheFault) {
    RegisterLampsMode();
    // A second registration for a type takes the place of the first. Were both assets loaded,
    // style 9901 would keep its first manager with 3 levels, not the 1 expected below.
    LevelStyleManager::RegisterMode<LampsLevelManager>(GameType::LineGame, "Lamps_Faults_Load_Info");
    RegisterTallyMode();
    LevelStyleManager::RegisterMode<TallyLevelManager>(GameType::FillGame, "No_Tally_Load_Info");
    ASSERT_EQ(c.LoadAndWait(), 1);
    for (int i = 0; i < 10; ++i) c.env.ui.Frame();
    EXPECT_EQ(c.loadedSignals, 1);
    EXPECT_TRUE(
        c.env.log.Contains(LogLevel::Error, "LevelData/Lamps/lamps_broken: line 2: a lamp is 0 or 1"));
    EXPECT_EQ(c.catalogue().GetLevelIndexManager(LevelStyle::Line_Test_1)->GetTotalLevelNum(), 1);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "\"Json/LoadInfo/No_Tally_Load_Info\" cannot be read"));
    // A type whose asset cannot be read has no list at all: the answer is null, not an empty list.
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::FillGame), nullptr);
}

TEST_F(CatalogueLoading, AMissingAssetAThrowingParseAndAMissingLevelFileEachCostOnlyThemselves) {
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::RollingGame, "No_Such_Load_Info");
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::EscapeGame, "Test_Faults_Load_Info");
    ASSERT_EQ(c.LoadAndWait(), 1);
    for (int i = 0; i < 10; ++i) c.env.ui.Frame();
    EXPECT_EQ(c.loadedSignals, 1);

    auto& log = c.env.log;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Json/LoadInfo/No_Such_Load_Info\" cannot be read"));
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::RollingGame), nullptr);
    // The parse that throws keeps the levels read before the fault.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelData/Test/throws: level 3 is broken"));
    // The parse adds each level before counting it. With two read, the error names totalLevel + 1
    // = 3 and the count stays at 2.
    EXPECT_EQ(c.Manager(9921)->GetTotalLevelNum(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the level file \"LevelData/Test/missing\" cannot be read"));
    // With no text to read, Init queues no parse. The manager still joins the catalogue, with 0
    // levels, and does not hold back the signal.
    EXPECT_EQ(c.Manager(9922)->GetTotalLevelNum(), 0);
    // A style listed by an earlier asset keeps its first manager.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "style 9901 is listed already"));
    EXPECT_EQ(c.catalogue().GetGameTypeByLevelStyle(LevelStyle::Line_Test_1), GameType::LineGame);
    EXPECT_EQ(c.Manager(9923)->GetTotalLevelNum(), 2);
    EXPECT_EQ(c.catalogue().GetIndex(GameType::EscapeGame, c.Manager(9923)), 3);
}

// A level manager whose Init fails after queuing its parse.
class ThrowingInitManager : public FixtureLevelManager {
public:
    // The base Init comes first so that a parse is already queued when the exception leaves. That
    // gives the test something to find if the queued work were kept for a manager that is gone.
    void Init() override {
        FixtureLevelManager::Init();
        throw std::runtime_error("cannot start");
    }
};

TEST_F(CatalogueLoading, AManagerThatFailsItsInitIsLeftOutWithItsParse) {
    LevelStyleManager::RegisterMode<ThrowingInitManager>(GameType::LineGame, "Test_Line_Load_Info");
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::FillGame, "Test_Challenge_Load_Info");
    ASSERT_EQ(c.LoadAndWait(), 1);
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Test_Line_Load_Info: style 9901: cannot start"));
    // Both styles are reported, so the first failure does not end the work on the rest of the
    // asset.
    EXPECT_TRUE(c.env.log.Contains(LogLevel::Error, "Test_Line_Load_Info: style 9902: cannot start"));
    EXPECT_EQ(c.catalogue().GetLevelIndexManager(LevelStyle::Line_Test_1), nullptr);
    // With each of its managers left out, the type answers null, just like a type whose asset was
    // not read.
    EXPECT_EQ(c.catalogue().GetAllLevelIndexManagerByGameType(GameType::LineGame), nullptr);
    EXPECT_EQ(c.Manager(9915)->GetTotalLevelNum(), 8);
}

TEST_F(CatalogueLoading, QuitWhileTheWorkerParsesWaitsForItAndSignalsNothing) {
    RegisterTestModes();
    Gate().Close();
    c.StartLoading();
    for (int i = 0; i < 30; ++i) c.env.ui.Frame();
    ASSERT_TRUE(Gate().AwaitEntered(1));
    // The count goes up before the parse reaches the gate, so it is already 1 once AwaitEntered
    // returns. It is static, which lets it be read after the managers are destroyed.
    ASSERT_EQ(FixtureLevelManager::parsesRunning, 1);
    // The gate opens from another thread while the catalogue and its managers go away on this one.
    std::thread opener([] { Gate().Open(); });
    // This call blocks until the running parse ends, which is why the gate must be opened by
    // another thread: an Open placed after it on this thread would not be reached.
    engine::GameObject::DestroyImmediate(c.catalogue().gameObject());
    // The count drops when the parse leaves its scope, so 0 right after the destruction shows that
    // it waited for the worker.
    EXPECT_EQ(FixtureLevelManager::parsesRunning, 0);
    opener.join();
    // A completion message still queued for the main thread would be delivered in these frames.
    for (int i = 0; i < 10; ++i) c.env.ui.Frame();
    EXPECT_EQ(c.loadedSignals, 0);
}

}  // namespace
