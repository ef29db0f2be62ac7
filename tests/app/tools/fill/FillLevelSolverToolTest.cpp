// The fill-level solver's command line: what it writes, where, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/fill/OneLineLevelGenerate.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Runs the fill-level solver as a command line in a temporary folder and checks its status, its
// messages and the files it leaves. SetUp makes only the data folder; each test writes its own
// input, calls Run, and looks for the result at the path Output gives for a base name. Status 0
// means that every level was answered, 1 that a level has no answer or a line is no level, and 2
// that the arguments were refused. FilesUnder lists what is on disk, which lets a test show that
// nothing else was written.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is closed when the statement ends and the tool can
    // read it at once. Binary mode keeps \r\n as given.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no set order, so the list is sorted before it is compared with a
    // fixed one.
    std::sort(files.begin(), files.end());
    return files;
}

class FillLevelSolverTool : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so dir has to stay above data and input,
    // which are made from its path.
    testsupport::TempDir dir;
    fs::path data = fs::path(dir.Path()) / "data";
    fs::path input = fs::path(dir.Path()) / "levels.txt";
    std::ostringstream out, err;

    void SetUp() override { fs::create_directories(data); }

    int Run(const std::vector<std::string>& args) {
        std::vector<const char*> argv{"fill_solve"};
        // argv only points into the strings of args, which live until the call returns.
        for (const auto& a : args) argv.push_back(a.c_str());
        return RunFillLevelSolver(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    fs::path Output(const std::string& name) const {
        return data / OneLineLevelGenerate::kAnswerFolder / (name + ".txt");
    }
};

TEST_F(FillLevelSolverTool, WritesEveryLevelWithItsAnswerAndRecomputesOldOnes) {
    // A line is width, height and a third number, then the start, then the hole where that number
    // is 1, then an answer if it has one. The second level is a row of three started from its
    // middle cell: going to one end leaves the other out of reach, so it has no answer and its old
    // 1,0,2 is dropped. The fourth has its hole at 4, the centre of 3 x 3, so its answer runs
    // round the ring.
    WriteFile(input,
              "2,2,0;0\r\n"
              "\r\n"
              "3,1,0;1;1,0,2\r\n"
              "4,4,0;0;0,1,2,3,7,6,5,4,8,9,10,11,15,14,13,12\r\n"
              "3,3,1;0;4\r\n");
    // One level without an answer makes the status 1, but the file is still written, with that
    // level left unanswered.
    EXPECT_EQ(Run({input.string(), "fill_answers", "--data", data.string()}), 1);
    EXPECT_EQ(ReadFile(Output("fill_answers")),
              "2,2,0;0;0,2,3,1\n"
              "3,1,0;1\n"
              "4,4,0;0;0,4,8,12,13,9,5,1,2,6,10,14,15,11,7,3\n"
              "3,3,1;0;4;0,3,6,7,8,5,2,1\n");
    // The 2 is the number of the level, not of the line: with the blank line counted it would be
    // 3.
    EXPECT_EQ(err.str(), "失败！2\n");
    EXPECT_EQ(out.str().rfind("Start !!!\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("Over!!\n"), std::string::npos) << out.str();
}

TEST_F(FillLevelSolverTool, AllAnsweredIsSuccess) {
    WriteFile(input, "2,2,0;0\n");
    EXPECT_EQ(Run({input.string(), "ok", "--data", data.string()}), 0);
    EXPECT_EQ(ReadFile(Output("ok")), "2,2,0;0;0,2,3,1\n");
    EXPECT_EQ(err.str(), "");
}

// A line that is no level stops the tool before it writes: the file and its line are named,
// and an answer file already there is kept, even when it is the input itself.
TEST_F(FillLevelSolverTool, ALineThatIsNoLevelWritesNothing) {
    WriteFile(input, "2,2,0;0\n3,3,2;0;4\n\n2,x,0;0\n2,2,0;1\n");
    EXPECT_EQ(Run({input.string(), "cut", "--data", data.string()}), 1);
    EXPECT_FALSE(fs::exists(Output("cut")));
    EXPECT_NE(err.str().find("数据错误！第2行\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("错误行数：3\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(input.string() + ": line 4 (level 3): "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing is written"), std::string::npos) << err.str();

    // The first two lines are good and only the third is bad, so writing while still reading would
    // already have changed the file.
    const std::string answers = "2,2,0;0;0,2,3,1\n3,3,1;0;4;0,3,6,7,8,5,2,1\n2,2,0;x\n";
    fs::create_directories(Output("own").parent_path());
    WriteFile(Output("own"), answers);
    EXPECT_EQ(Run({Output("own").string(), "own", "--data", data.string()}), 1);
    EXPECT_EQ(ReadFile(Output("own")), answers);
}

// Without --data the output goes under the current folder, never into the game's assets.
TEST_F(FillLevelSolverTool, WritesUnderTheCurrentFolderByDefault) {
    WriteFile(input, "2,2,0;0\n");
    const fs::path before = fs::current_path();
    fs::current_path(data);
    const int status = Run({input.string(), "here"});
    fs::current_path(before);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(ReadFile(Output("here")), "2,2,0;0;0,2,3,1\n");
}

TEST_F(FillLevelSolverTool, ReplacesItsOwnFileAndTouchesNothingElse) {
    const fs::path folder = data / OneLineLevelGenerate::kAnswerFolder;
    fs::create_directories(folder);
    // The old text is longer than the new, so a file written over without being cut would keep a
    // tail of it.
    WriteFile(folder / "fill_answers.txt", "old text that is much longer than the new one\n");
    WriteFile(folder / "other.txt", "keep");
    // The same file name outside the answer folder: it would change if the output went straight
    // into the data folder.
    WriteFile(data / "fill_answers.txt", "keep");
    WriteFile(input, "2,2,0;0\n");
    EXPECT_EQ(Run({input.string(), "fill_answers", "--data", data.string()}), 0);
    EXPECT_EQ(ReadFile(folder / "fill_answers.txt"), "2,2,0;0;0,2,3,1\n");
    EXPECT_EQ(FilesUnder(data), (std::vector<std::string>{
                                    "LevelGenerator/LineGame_Answer/Answer/fill_answers.txt",
                                    "LevelGenerator/LineGame_Answer/Answer/other.txt",
                                    "fill_answers.txt",
                                }));
}

TEST_F(FillLevelSolverTool, RefusesANameThatIsAPathAndWritesNothing) {
    WriteFile(input, "2,2,0;0\n");
    const fs::path victim = fs::path(dir.Path()) / "victim.txt";
    WriteFile(victim, "keep");
    // The answer folder is three levels below data, so four steps up from it reach the folder that
    // holds victim.txt. A name such as x..y leads nowhere else but is refused as well.
    const std::string names[] = {"../../../../victim", "a/b", "..", "x..y", "..\\victim", "/tmp/x", ""};
    for (const auto& name : names) {
        // err keeps the text of earlier runs; without this, the message for one name could pass
        // the check for the next.
        err.str("");
        EXPECT_EQ(Run({input.string(), name, "--data", data.string()}), 2) << name;
        EXPECT_NE(err.str().find("is not a base name"), std::string::npos) << name << ": " << err.str();
    }
    EXPECT_TRUE(FilesUnder(data).empty());
    EXPECT_EQ(ReadFile(victim), "keep");
}

TEST_F(FillLevelSolverTool, RefusesWhatItCannotUse) {
    WriteFile(input, "2,2,0;0\n");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{(fs::path(dir.Path()) / "missing.txt").string(), "x", "--data", data.string()}, "missing.txt"},
        {{input.string(), "x", "--data", (data / "none").string()}, "is not a folder"},
        {{input.string()}, "name is required"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.args), 2) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    EXPECT_TRUE(FilesUnder(data).empty());
    // A --data folder that does not exist is refused, not created.
    EXPECT_FALSE(fs::exists(data / "none"));
}

}  // namespace
