// The session scripts of tests/fixtures/app/sessions/, played as a person or CI plays them: the
// real game_headless program, from its full start-up, on a fresh preference folder and the assets
// whose servers are on the loopback, in a folder of its own (the scripts' screenshots land there).
// Each must end on its last window (the settlement, for a level) with no error logged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/HeadlessRun.h"
#include "tests/support/LogCapture.h"

namespace {

using headlessrun::HeadlessRun;
using headlessrun::OpenWindowsLine;
using headlessrun::RunHeadless;
using headlessrun::UnexpectedErrors;

struct Session {
    const char* script;  // from the source folder
    const char* ends;    // the window the session ends on
    const char* under;   // one that is still open beneath it
    friend void PrintTo(const Session& s, std::ostream* os) { *os << s.script; }
};

class SessionScript : public ::testing::TestWithParam<Session> {};

TEST_P(SessionScript, PlaysFromHomeToItsLastWindow) {
    testsupport::TempDir dir;
    const std::string script = std::string(GAME_SOURCE_DIR) + "/" + GetParam().script;
    ASSERT_TRUE(std::ifstream(script)) << script;
    const HeadlessRun run = RunHeadless({"--script", script, "--frames", "30"}, dir.Path());

    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string open = OpenWindowsLine(run.out);
    EXPECT_NE(open.find(GetParam().ends), std::string::npos) << "open: " << open << "\n" << run.err;
    EXPECT_NE(open.find(GetParam().under), std::string::npos) << "open: " << open;
    EXPECT_THAT(UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
    EXPECT_EQ(run.err.find("script: line"), std::string::npos) << "a script line was skipped:\n" << run.err;
    // The run's preferences went to its own folder, not the player's.
    EXPECT_FALSE(std::filesystem::is_empty(dir.Path() + "/data"));
}

// Level 1 of each mode to the settlement, over the mode's page; the walk to a level grid.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionScript,
    ::testing::Values(
        Session{"tests/fixtures/app/sessions/pairs_level1.txt", "Settlement_Page", "SquareBlock_Play_Page"},
        Session{"tests/fixtures/app/sessions/fill_level1.txt", "Settlement_Page", "FillBlock_Play_Page"},
        Session{"tests/fixtures/app/sessions/onestroke_level1.txt", "Settlement_Page", "OneLine_Page"},
        Session{"tests/fixtures/app/sessions/hitline_level1.txt", "Settlement_Page", "HitLine_Page"},
        Session{"tests/fixtures/app/sessions/folding_level1.txt", "Settlement_Page", "FlodingLevel_page"},
        Session{"tests/fixtures/app/sessions/rollball_level1.txt", "Settlement_Page", "RollBall_Page"},
        Session{"tests/fixtures/app/sessions/escape_level1.txt", "Settlement_Page", "Escape_page"},
        Session{"tests/fixtures/app/sessions/jigsaw_level1.txt", "Settlement_Page", "Jigsaw_Page"},
        Session{"tests/fixtures/app/sessions/hexfill_level1.txt", "Settlement_Page", "SixFill_Page"},
        Session{"tests/fixtures/app/sessions/tutorial_level1.txt", "Settlement_Page", "SixFill_Page"},
        Session{"tests/app/headless/walk_to_grid.txt", "LevelIndex_Page", "BackGround_Page"}),
    [](const auto& info) {
        std::string name = info.param.script;
        name = name.substr(name.rfind('/') + 1);
        return name.substr(0, name.find('_'));
    });

// A fresh install's tutorial, in developer mode so the analytics lines are in the log: the four
// steps in order into hexagon level 1, won. The next launch of the same data folder is past the
// tutorial, so the start-up queue runs and offers to continue that level.
TEST(SessionScriptCheck, TheTutorialLeadsIntoLevelOneAndTheNextLaunchOffersToContinue) {
    testsupport::TempDir dir;
    const std::string script =
        std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/tutorial_level1.txt";
    const HeadlessRun run = RunHeadless({"--debug", "--script", script, "--frames", "30"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string open = OpenWindowsLine(run.out);
    EXPECT_NE(open.find("Settlement_Page"), std::string::npos) << open << "\n" << run.err;
    EXPECT_EQ(open.find("Guidance_Page"), std::string::npos) << open;
    size_t at = 0;
    for (const char* step : {"step1", "step2", "step3", "step4"}) {
        const size_t found =
            run.err.find(std::string("eventName :Guidance----key : action -----value : ") + step, at);
        EXPECT_NE(found, std::string::npos) << step << " in order\n" << run.err;
        if (found != std::string::npos) at = found;
    }
    EXPECT_THAT(UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
    EXPECT_EQ(run.err.find("script: line"), std::string::npos) << run.err;

    const HeadlessRun again = RunHeadless({"--frames", "60"}, dir.Path());
    EXPECT_EQ(again.status, 0) << again.err;
    const std::string reopened = OpenWindowsLine(again.out);
    EXPECT_NE(reopened.find("LastPlay_Page"), std::string::npos) << reopened;
    EXPECT_EQ(reopened.find("Guidance_Page"), std::string::npos) << reopened;
    EXPECT_THAT(UnexpectedErrors(again.err), ::testing::IsEmpty()) << again.err;
}

// Developer mode: the cheat panel from home, its attribution and debug-log buttons, closed again.
TEST(SessionScriptCheck, TheCheatPanelAndTheDebugLogPlayInDeveloperMode) {
    testsupport::TempDir dir;
    const std::string script = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/debug_log.txt";
    const HeadlessRun run = RunHeadless({"--debug", "--script", script, "--frames", "30"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string open = OpenWindowsLine(run.out);
    EXPECT_NE(open.find("Home_Page"), std::string::npos) << open;
    EXPECT_EQ(open.find("GM_Page"), std::string::npos) << "the panel was closed: " << open;
    EXPECT_NE(run.err.find("Did Received Apps Flyer Data"), std::string::npos)
        << "the attribution was delivered";
    EXPECT_THAT(UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
    EXPECT_EQ(run.err.find("script: line"), std::string::npos) << run.err;
}

// Without a settlement the check must fail: a script that stays on the home window.
TEST(SessionScriptCheck, AStayAtHomeEndsWithoutTheSettlement) {
    testsupport::TempDir dir;
    const std::string script = dir.Path() + "/stay.txt";
    std::ofstream(script) << "wait 0.5\n";
    const HeadlessRun run = RunHeadless({"--script", script, "--frames", "1"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string open = OpenWindowsLine(run.out);
    EXPECT_NE(open.find("Home_Page"), std::string::npos) << run.out;
    EXPECT_EQ(open.find("Settlement_Page"), std::string::npos) << open;
    EXPECT_THAT(UnexpectedErrors(run.err), ::testing::IsEmpty()) << run.err;
}

// A start-up that never reaches home (here: no assets at all) is a failed run, after the
// runner's 30 s of waiting; the script written for home is not played.
TEST(SessionScriptCheck, AStartUpThatNeverReachesHomeFails) {
    testsupport::TempDir dir;
    const std::string script = dir.Path() + "/stay.txt";
    std::ofstream(script) << "wait 0.5\n";
    const HeadlessRun run =
        RunHeadless({"--script", script, "--frames", "1"}, dir.Path(), dir.Path() + "/none");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(OpenWindowsLine(run.out), "none") << run.out;
    EXPECT_NE(run.err.find("start-up did not reach the home window"), std::string::npos) << run.err;
}

TEST(SessionScriptCheck, OnlyTheLinesOfLayoutsNotMadeYetAreExpected) {
    const std::string err =
        "[info] fine\n"
        "[error] Layout 'Window/No_Such_Page' could not be loaded.\n"
        "[error] UIManager: the layout \"Window/No_Such_Page\" of No_Such_Page cannot be loaded\n"
        "[error] Layout 'Window/Home_Page' could not be loaded.\n"
        "[error] something else\n";
    EXPECT_THAT(UnexpectedErrors(err),
                ::testing::ElementsAre("[error] Layout 'Window/Home_Page' could not be loaded.",
                                       "[error] something else"));
}

}  // namespace
