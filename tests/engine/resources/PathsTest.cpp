/*
 * Checks where Paths puts the data folder and which paths it counts as lying below a root. The
 * tests work inside a temp folder, and ScopedEnv sets GAME_DATA_DIR, XDG_DATA_HOME and HOME for a
 * scope and then puts the old values back. The override given to SetDataDir outlives the call and
 * beats the environment, so the test that sets it also clears it.
 */
#include "engine/resources/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::Paths;
using testsupport::TempDir;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
        // Copied into a string at once, because the pointer from getenv may go stale after setenv
        // or unsetenv.
        if (const char* v = std::getenv(name)) m_old = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(Paths, DataDirPrecedence) {
    TempDir dir;
    const std::string d = dir.Path();
    struct Case {
        const char* name;
        std::optional<std::string> game, xdg, home;
        std::string expected;
    } cases[] = {
        {"GAME_DATA_DIR first", d + "/game", d + "/xdg", d + "/home", d + "/game"},
        {"then XDG_DATA_HOME", std::nullopt, d + "/xdg", d + "/home", d + "/xdg/tarvolen-puzzles"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, "rel/xdg", d + "/home",
         d + "/home/.local/share/tarvolen-puzzles"},
        {"empty counts as unset", "", "", d + "/home", d + "/home/.local/share/tarvolen-puzzles"},
        {"then HOME", std::nullopt, std::nullopt, d + "/home", d + "/home/.local/share/tarvolen-puzzles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These die at the end of the pass, so no case sees the values of the one before. nullopt
        // removes a variable, while an empty string leaves it set but empty.
        ScopedEnv game("GAME_DATA_DIR", c.game), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Paths::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << "created on demand";
    }

    ScopedEnv game("GAME_DATA_DIR", d + "/game");
    // The override wins although GAME_DATA_DIR is set, and missing parent folders are created too.
    Paths::SetDataDir(d + "/override/nested");
    EXPECT_EQ(Paths::DataDir(), d + "/override/nested");
    EXPECT_TRUE(fs::is_directory(d + "/override/nested"));
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), d + "/game");
}

TEST(Paths, IsBelow) {
    TempDir dir;
    const fs::path root = fs::path(dir.Path()) / "data";
    fs::create_directories(root / "saves");
    fs::create_directories(fs::path(dir.Path()) / "database");
    fs::create_directories(fs::path(dir.Path()) / "elsewhere");
    fs::create_symlink(fs::path(dir.Path()) / "elsewhere", root / "link");
    const std::string r = root.string();

    // Example: from saves, "/saves/../../x" climbs to the root, then to its parent, and ends at an
    // x beside the root.
    struct Case {
        std::string path;
        bool below;
    } cases[] = {
        {r + "/saves", true},
        {r + "/saves/slot1.json", true},  // need not exist yet
        {r + "/new/deeper/file", true},
        {r + "/saves/../saves/x", true},
        {r, false},  // the root itself is not below it
        {r + "/", false},
        {r + "/..", false},
        {r + "/saves/../../x", false},
        {r + "/new/../../x", false},
        {dir.Path() + "/database/x", false},  // a name that merely starts like the root
        {r + "/link/x", false},               // a symlink out of the root
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Paths::IsBelow(r, c.path), c.below);
    }
    // An empty root has nothing below it.
    EXPECT_FALSE(Paths::IsBelow("", r + "/saves"));
}
