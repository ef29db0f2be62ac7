/*
 * Checks how Resources turns a relative name into a file below the assets root and loads it as
 * text, bytes or JSON. The fixture builds a small tree in a temp folder, points the root at it
 * before a test and clears the root afterwards, since the root is shared by the whole process. Two
 * outcomes are kept apart by log level: a name that finds nothing gives a warning, while a path
 * that is refused gives an error. Tests that count log lines open their LogCapture just before the
 * calls they measure.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Resources;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Makes the parent folders first, as ofstream does not create them. The stream is a temporary, so
// it is flushed and closed before the function returns and the file can be read at once. Binary
// mode keeps line ends as given.
void Write(const fs::path& file, const std::string& data) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << data;
}

// An assets root inside a temp folder, with a secret beside it that no path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_assets = fs::path(m_dir.Path()) / "assets";
        fs::create_directories(m_assets);
        Write(fs::path(m_dir.Path()) / "secret.txt", "secret");
        // Reached by the symlinked folder in the refusal test, where "linkdir/secret" would find
        // it through the .json extension.
        Write(fs::path(m_dir.Path()) / "outside" / "secret.json", "{}");
        Resources::SetRoot(m_assets.string());
    }
    // Without this, the next test in the process would still look in this test's folder.
    void TearDown() override { Resources::SetRoot(""); }

    void Asset(const std::string& rel, const std::string& data) { Write(m_assets / rel, data); }

    TempDir m_dir;
    fs::path m_assets;
};

}  // namespace

TEST_F(ResourcesTest, ExtensionResolution) {
    Asset("Data/both.txt", "txt");
    Asset("Data/both.json", "\"json\"");
    Asset("Data/blob.bytes", "bytes");
    Asset("Data/exact", "no extension");
    Asset("Data/exact.json", "\"json\"");
    Asset("Data/a..b.txt", "dots inside a name are fine");
    // Creates a folder named Sub with no Sub.json beside it, so the name "Sub" matches a folder
    // and nothing else.
    Asset("Sub/Sub.json", "{}");

    struct Case {
        const char* path;
        const char* text;
    } cases[] = {
        {"Data/both", "\"json\""},  // .json comes before .txt
        {"Data/both.txt", "txt"},   // an explicit extension is used as given
        {"Data/blob", "bytes"},
        {"Data/exact", "no extension"},  // the exact file wins
        {"Data/a..b", "dots inside a name are fine"},
        {"./Data/blob", "bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(Resources::Exists(c.path));
        // The fallback text makes a failed load show up as an ordinary mismatch, with the case
        // named by the trace, instead of an exception that ends the test.
        EXPECT_EQ(Resources::LoadText(c.path).value_or("<none>"), c.text);
    }
    // The answer is a canonical path, so the expected one must be too: the temp folder may itself
    // lie behind a symlink.
    EXPECT_EQ(Resources::ResolvePath("Data/both"), fs::canonical(m_assets / "Data/both.json").string());
    // A folder is not a file: "Sub" falls through to the extensions and finds nothing.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Sub"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "resource not found: 'Sub'"));
}

TEST_F(ResourcesTest, TextStripsTheByteOrderMarkAndKeepsLineEnds) {
    const std::string body = "first\r\nsecond\nthird\r\n";
    // The mark and the text are separate pieces because a hex escape takes in all hex digits that
    // follow: in one literal, the f of "first" would join \xBF.
    Asset("Text/bom.txt", "\xEF\xBB\xBF" + body);
    Asset("Text/plain.txt", body);
    EXPECT_EQ(Resources::LoadText("Text/bom"), body);
    EXPECT_EQ(Resources::LoadText("Text/plain"), body);

    auto bytes = Resources::LoadBytes("Text/bom");
    ASSERT_TRUE(bytes);
    // The body has 21 bytes, so 24 are expected: the mark is cut from text but not from bytes.
    EXPECT_EQ(bytes->size(), body.size() + 3) << "bytes come back untouched";
    // Holds for unsigned elements only; a signed char with these bits would compare as -17.
    EXPECT_EQ((*bytes)[0], 0xEF);
}

TEST_F(ResourcesTest, JsonKeepsMemberOrderAndAcceptsABom) {
    Asset("Config/UIWindowConfig.json", "\xEF\xBB\xBF{\"zeta\": 1, \"alpha\": {\"y\": 2, \"x\": 3}}");
    auto json = Resources::LoadJson("Config/UIWindowConfig");
    ASSERT_TRUE(json);
    // An object that sorted its keys would begin with "alpha" here, and with "x" in the nested one
    // below.
    EXPECT_EQ(json->begin().key(), "zeta");
    EXPECT_EQ((*json)["alpha"].begin().key(), "y");
}

TEST_F(ResourcesTest, BrokenJsonIsLoggedWithPathAndParserMessage) {
    Asset("Json/broken.json", "{\"a\": 1,");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Json/broken"));
    // Exactly one line, and an assert, so the two checks below are about the same message.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Json/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "parse error"));
}

TEST_F(ResourcesTest, MissingResourceWarnsAndAnswersEmpty) {
    LogCapture log;
    EXPECT_FALSE(Resources::Exists("Nope/Missing"));
    EXPECT_EQ(log.Lines().size(), 0u) << "asking whether it exists is not a warning";

    EXPECT_FALSE(Resources::LoadText("Nope/Missing"));
    EXPECT_FALSE(Resources::LoadBytes("Nope/Missing"));
    EXPECT_FALSE(Resources::LoadJson("Nope/Missing"));
    EXPECT_FALSE(Resources::ResolvePath("Nope/Missing"));
    // One warning for each of the four calls above; the LoadJson call must not add a second one or
    // a parse error for the text it never got.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope/Missing"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    Asset("Config/ok.json", "{}");
    fs::create_symlink(fs::path(m_dir.Path()) / "secret.txt", m_assets / "escape.txt");
    fs::create_symlink(fs::path(m_dir.Path()) / "outside", m_assets / "linkdir");

    struct Case {
        std::string path;
        const char* reason;
    };
    // The length of 15 counts 9 bytes of "Config/ok", the NUL and 5 of ".json". Without it the
    // string would end at the NUL and name a file that exists.
    const Case refused[] = {
        {"..", "contains a '..' segment"},
        {"../secret", "contains a '..' segment"},
        {"Config/../../secret", "contains a '..' segment"},
        {"Config/../ok", "contains a '..' segment"},  // even when it would land back inside
        {"/etc/passwd", "is absolute"},
        {"C:secret", "names a drive"},
        {"c:/secret", "names a drive"},
        {"Config\\ok", "contains a backslash"},
        {std::string("Config/ok\0.json", 15), "contains a NUL byte"},
        {"escape", "leaves the assets root"},          // a symlink to a file outside
        {"linkdir/secret", "leaves the assets root"},  // a file inside a symlinked folder outside
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // A fresh capture per case, so the counts below start from zero.
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(c.path));
        EXPECT_FALSE(Resources::LoadBytes(c.path));
        EXPECT_FALSE(Resources::LoadJson(c.path));
        EXPECT_FALSE(Resources::ResolvePath(c.path));
        EXPECT_FALSE(Resources::Exists(c.path));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        // Five calls, five errors. Exists logs here as well, although it stays silent for a name
        // that is merely missing.
        EXPECT_EQ(log.Count(LogLevel::Error), 5u);
        // The text before the reason closes the quoted path, so the reason must follow the path
        // directly in all five lines.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("': ") + c.reason), 5u);
    }
    LogCapture log;
    // Listing applies the same refusals as loading, and answers with an empty list.
    EXPECT_TRUE(Resources::ListFolder("linkdir").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused resource path 'linkdir': leaves the assets root"));
    EXPECT_TRUE(Resources::ListFolder("../outside").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused resource path '../outside': contains a '..' segment"));
}

TEST_F(ResourcesTest, SymlinksInsideTheRootAreFollowed) {
    Asset("Real/level.json", "{\"n\": 1}");
    // What counts is where a link ends: Alias/level leads to Real/level.json, which is still below
    // the root.
    fs::create_symlink(m_assets / "Real", m_assets / "Alias");
    auto json = Resources::LoadJson("Alias/level");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["n"], 1);
}

TEST_F(ResourcesTest, ListFolderGivesSortedNamesWithoutExtensions) {
    Asset("LevelData/Level_2.json", "{}");
    Asset("LevelData/Level_1.json", "{}");
    Asset("LevelData/Level_10.txt", "");
    Asset("LevelData/Art.json", "{}");
    Asset("LevelData/Art.png", "");  // same name, two files: listed once
    Asset("LevelData/.hidden", "");
    Asset("LevelData/Nested/Deep.json", "{}");
    // The link ends outside the root, so its name must not even be listed.
    fs::create_symlink(fs::path(m_dir.Path()) / "secret.txt", m_assets / "LevelData" / "Leak.txt");

    // Names are sorted as plain strings, not by number: Level_10 comes before Level_2 because '1'
    // is less than '2'. The nested folder and the dot file are left out.
    EXPECT_EQ(Resources::ListFolder("LevelData"),
              (std::vector<std::string>{"Art", "Level_1", "Level_10", "Level_2"}));
    EXPECT_EQ(Resources::ListFolder("LevelData/Nested"), (std::vector<std::string>{"Deep"}));

    LogCapture log;
    EXPECT_TRUE(Resources::ListFolder("NoSuchFolder").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchFolder"));
}

// Compares strings alone, so the folders named here need not exist.
TEST(ResourcesRoot, OverrideThenEnvironment) {
    const char* before = std::getenv("GAME_ASSETS");
    // Copied before the variable is changed, as the pointer from getenv may not survive setenv.
    const std::string saved = before ? before : "";

    setenv("GAME_ASSETS", "/from/env/assets", 1);
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), "/from/env/assets");
    Resources::SetRoot("/from/override");
    EXPECT_EQ(Resources::Root(), "/from/override");
    Resources::SetRoot("");
    unsetenv("GAME_ASSETS");
    EXPECT_TRUE(Resources::Root().ends_with("assets")) << Resources::Root();

    // If the variable was not set before, the unsetenv above has already restored that state.
    if (before) setenv("GAME_ASSETS", saved.c_str(), 1);
}
