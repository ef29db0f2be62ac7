/*
 * Tests CSV loading and folder creation on real files in the engine's data folder. Write puts the
 * input there, and the tests then look at the loaded rows, the folders on disk, the exceptions and
 * the log. The CSV controller is a shared instance that keeps its table between loads, so a test
 * loads its own file before reading. Paths outside the data folder are refused in two ways:
 * loadFile logs an error and leaves an empty table, CreateDir throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Paths.h"
#include "framework/utils/CsvController.h"
#include "framework/utils/Exceptions.h"
#include "framework/utils/Utils.h"
#include "tests/framework/FrameworkTest.h"

namespace fs = std::filesystem;
using framework::ArgumentException;

namespace {

class FileToolsTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps "\r\n" and "\n" as given on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(data + "/" + name, std::ios::binary) << text;
    }
    fwtest::EngineFixture env;
    // Has to stay below env: members are built in order, and the folder is asked for once the
    // engine fixture is up.
    std::string data = engine::Paths::DataDir();
    CsvController& csv = CsvController::GetInstance();
};

TEST_F(FileToolsTest, CsvRowsAreLinesSplitAtEveryComma) {
    // Mixes both line endings and leaves the last line open, which still counts as a row. Field
    // (0, 2) must be "c" without a trailing "\r".
    Write("table.csv", "a,b,c\r\n1,,3\n\nlast,x");
    csv.loadFile(data, "table.csv");
    ASSERT_EQ(csv.rows().size(), 4u);
    EXPECT_EQ(csv.getString(0, 2), "c");
    EXPECT_EQ(csv.getString(1, 1), "");  // two commas in a row
    EXPECT_EQ(csv.getInt(1, 2), 3);
    EXPECT_EQ(csv.rows()[2].size(), 1u);  // an empty line is one empty field
    EXPECT_EQ(csv.rows()[3].size(), 2u);  // rows may differ in length
    EXPECT_THROW(csv.getInt(0, 0), framework::FormatException);
    EXPECT_THROW(csv.getString(3, 2), std::out_of_range);
    EXPECT_THROW(csv.getString(9, 0), std::out_of_range);
}

TEST_F(FileToolsTest, CsvMissingOrOutsideFilesLeaveAnEmptyTable) {
    Write("table.csv", "a,b");
    csv.loadFile(data, "table.csv");
    // Makes sure there is something to clear, so the empty table after the next load means the old
    // rows were dropped.
    ASSERT_FALSE(csv.rows().empty());
    csv.loadFile(data, "missing.csv");
    EXPECT_TRUE(csv.rows().empty());

    testsupport::TempDir elsewhere;
    std::ofstream(elsewhere.Path() + "/secret.csv") << "x,y";
    fwtest::DebugLogOn log;
    testsupport::LogCapture capture;
    csv.loadFile(elsewhere.Path(), "secret.csv");
    EXPECT_TRUE(csv.rows().empty());
    // This test puts no file at that path, so an empty table would also fit a missing one; the
    // count of two errors shows that it was refused.
    csv.loadFile(data, "../secret.csv");
    EXPECT_TRUE(csv.rows().empty());
    // A refused path is an error, as the header says and as refused resource paths are.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "outside the data folder"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(FileToolsTest, CreateDirMakesTheFoldersAfterTheFirst) {
    // Backslashes divide the path. The first part is taken as given, the last is the file name,
    // and the folders between are made: here Fill, then Fill/answers.
    tarvolen::Utils::CreateDir(data + "\\Fill\\answers\\level_1.txt");
    EXPECT_TRUE(fs::is_directory(data + "/Fill/answers"));
    EXPECT_FALSE(fs::exists(data + "/Fill/answers/level_1.txt"));

    // One folder part: nothing to make.
    tarvolen::Utils::CreateDir(data + "/Single\\file.txt");
    EXPECT_FALSE(fs::exists(data + "/Single"));

    // An existing file: nothing happens, even without a backslash.
    Write("present.txt", "x");
    EXPECT_NO_THROW(tarvolen::Utils::CreateDir(data + "/present.txt"));
}

TEST_F(FileToolsTest, CreateDirRefusesPathsItCannotOrMayNotUse) {
    EXPECT_THROW(tarvolen::Utils::CreateDir(data + "/no/backslash/file.txt"), ArgumentException);
    // Checks that the refusal leaves nothing half made on disk.
    EXPECT_FALSE(fs::exists(data + "/no"));

    testsupport::TempDir elsewhere;
    EXPECT_THROW(tarvolen::Utils::CreateDir(elsewhere.Path() + "\\made\\file.txt"), ArgumentException);
    EXPECT_FALSE(fs::exists(elsewhere.Path() + "/made"));
    // Starts inside the data folder but climbs out through "..", so comparing the start of the
    // text alone would not catch it.
    EXPECT_THROW(tarvolen::Utils::CreateDir(data + "\\..\\..\\escaped\\file.txt"), ArgumentException);
}

}  // namespace
