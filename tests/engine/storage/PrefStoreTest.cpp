/*
 * Checks the preference store on a real file: what survives a reopen, what a flush writes, and
 * what happens when the file or folder is unusable. Most tests write through one PrefStore, let it
 * close, and read through a second one on the same folder, so the values must come from disk and
 * not from memory. Damage and lack of access are handled in opposite ways. A damaged file is moved
 * aside and a new store begins, while a file that cannot be opened or written stays where it is
 * and the session runs in memory.
 */
#include "engine/storage/PrefStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <regex>

#include <unistd.h>

#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PrefStore;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Gives the raw bytes for exact comparison. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content but keeps the name, so a store that is already open meets the new
// bytes.
void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Names of the files that the store has moved aside. They are sorted because a directory iterator
// gives no fixed order.
std::vector<std::string> AsideFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        if (n.starts_with("prefs.db.corrupt-")) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the rows a store writes per flush.
struct RowCounter {
    size_t rows = 0;
    void Attach(PrefStore& s) {
        // The hook receives a running count, so the last call leaves the total of the flush.
        s.SetFlushRowHook([this](size_t n) { rows = n; });
    }
    // Resets the count while reading it. A flush that writes no row does not call the hook, and
    // would otherwise seem to repeat the previous total.
    size_t Take() { return std::exchange(rows, 0); }
};

}  // namespace

TEST(PrefStore, ValuesAndTypesSurviveReopen) {
    TempDir dir;
    // The explicit length keeps all three bytes; a plain literal would end after "a".
    const std::string nulInside("a\0b", 3);
    {
        PrefStore s(dir.Path());
        s.SetInt("int.min", INT_MIN);
        s.SetInt("int.max", INT_MAX);
        s.SetInt("int.zero", 0);
        s.SetFloat("float.third", 1.f / 3.f);
        s.SetFloat("float.inf", std::numeric_limits<float>::infinity());
        s.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        s.SetString("str.empty", "");
        s.SetString("str.utf8", "Größe 大小 🙂");
        s.SetString("str.nul", nulInside);
        s.SetString("str.sql", "'); DROP TABLE prefs; --");
        s.SetString("", "empty key");
        s.SetString(nulInside, "key with a NUL");
        ASSERT_TRUE(s.Save());
    }
    LogCapture log;
    PrefStore s(dir.Path());
    // The default differs from the stored value, so a lost key cannot pass as a hit. This matters
    // most for the stored zero below.
    EXPECT_EQ(s.GetInt("int.min", 7), INT_MIN);
    EXPECT_EQ(s.GetInt("int.max", 7), INT_MAX);
    EXPECT_EQ(s.GetInt("int.zero", 7), 0);
    // Compared exactly: a store that kept the number as rounded decimal text, such as 0.333333,
    // would fail.
    EXPECT_EQ(s.GetFloat("float.third"), 1.f / 3.f);
    EXPECT_EQ(s.GetFloat("float.inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(s.GetFloat("float.nan")));
    EXPECT_TRUE(s.HasKey("str.empty"));
    // An empty string is a value of its own and must not be answered with the default.
    EXPECT_EQ(s.GetString("str.empty", "x"), "");
    EXPECT_EQ(s.GetString("str.utf8"), "Größe 大小 🙂");
    EXPECT_EQ(s.GetString("str.nul"), nulInside);
    EXPECT_EQ(s.GetString("str.sql"), "'); DROP TABLE prefs; --");
    EXPECT_EQ(s.GetString(""), "empty key");
    EXPECT_EQ(s.GetString(nulInside), "key with a NUL");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST(PrefStore, MissingAndWrongTypeReadsAnswerTheDefault) {
    TempDir dir;
    {
        PrefStore s(dir.Path());
        EXPECT_EQ(s.GetInt("none"), 0);
        EXPECT_EQ(s.GetInt("none", 5), 5);
        EXPECT_EQ(s.GetFloat("none"), 0.f);
        EXPECT_EQ(s.GetString("none"), "");
        EXPECT_EQ(s.GetString("none", "dflt"), "dflt");
        EXPECT_FALSE(s.HasKey("none"));

        s.SetInt("k", 3);
        // No conversion between types: the int 3 read as a float gives the default 1.5, not 3.0.
        EXPECT_EQ(s.GetFloat("k", 1.5f), 1.5f);
        EXPECT_EQ(s.GetString("k", "d"), "d");
        // Another type replaces the value and its type.
        s.SetString("k", "three");
        EXPECT_EQ(s.GetInt("k", -1), -1);
        EXPECT_EQ(s.GetString("k"), "three");
        s.SetFloat("f", 2.5f);
        // The change of type must reach the disk too, so after the reopen the key reads as an int
        // and no longer as a float.
        s.SetInt("f", 9);
        ASSERT_TRUE(s.Save());
    }
    PrefStore s(dir.Path());
    EXPECT_EQ(s.GetString("k"), "three");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetInt("f"), 9);
    EXPECT_EQ(s.GetFloat("f", -1.f), -1.f);
}

TEST(PrefStore, DeletesPersist) {
    TempDir dir;
    {
        PrefStore s(dir.Path());
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("b");
        // Deleting an unknown key is harmless and must not spoil the save that follows.
        s.DeleteKey("never-set");
        EXPECT_FALSE(s.HasKey("b"));
        ASSERT_TRUE(s.Save());
    }
    {
        PrefStore s(dir.Path());
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetInt("c"), 3);
        // The flush has to keep the order of the calls: clear the old rows first, then write "d".
        // The other way round, "d" would be lost as well.
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
        s.SetInt("d", 4);  // set after the DeleteAll: kept
        ASSERT_TRUE(s.Save());
    }
    PrefStore s(dir.Path());
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("d"), 4);
}

TEST(PrefStore, ClosingFlushesUnsavedChanges) {
    TempDir dir;
    {
        PrefStore s(dir.Path());
        s.SetString("name", "unsaved");
    }
    // No Save was called, so the value can only have come from the flush at closing.
    EXPECT_EQ(PrefStore(dir.Path()).GetString("name"), "unsaved");
}

TEST(PrefStore, FlushWritesOnlyWhatChanged) {
    TempDir dir;
    {
        PrefStore s(dir.Path());
        for (int i = 0; i < 100; ++i) s.SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(s.Save());
    }
    // Reopened so that the counter starts with a store whose memory matches the disk.
    PrefStore s(dir.Path());
    RowCounter counter;
    counter.Attach(s);

    ASSERT_TRUE(s.Save());
    EXPECT_EQ(counter.Take(), 0u) << "nothing changed since open";

    s.SetInt("key1", 1000);
    s.SetInt("key2", 2000);
    s.SetInt("key2", 2001);   // same key twice: one row
    s.SetInt("key3", 3);      // the value it already has: no row
    s.SetFloat("key4", 4.f);  // same number, other type: a change
    s.DeleteKey("key5");
    s.SetString("new", "x");
    ASSERT_TRUE(s.Save());
    // The five rows are key1, key2, key4, the deleted key5 and "new". A delete counts as a row,
    // while key3 adds none.
    EXPECT_EQ(counter.Take(), 5u);

    const std::string before = ReadAll(s.FilePath());
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(counter.Take(), 0u);
    // An empty flush must leave the file's bytes alone, not just report no rows.
    EXPECT_EQ(ReadAll(s.FilePath()), before);

    // A set then a delete before the flush still removes the stored row.
    s.SetInt("key6", 66);
    s.DeleteKey("key6");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(counter.Take(), 1u);
    EXPECT_FALSE(PrefStore(dir.Path()).HasKey("key6"));
}

TEST(PrefStore, FailedFlushKeepsChangesForTheNextOne) {
    TempDir dir;
    PrefStore s(dir.Path());
    s.SetInt("kept", 1);
    ASSERT_TRUE(s.Save());
    // A sound copy to put back later, holding "kept" but not yet "pending".
    const std::string good = ReadAll(s.FilePath());

    s.SetInt("pending", 2);
    s.DeleteKey("kept");
    {
        LogCapture log;
        // Same length as before, so only the content is wrong, not the size.
        WriteAll(s.FilePath(), std::string(good.size(), 'x'));  // the file goes bad under the open store
        EXPECT_FALSE(s.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences not saved"));
    }
    EXPECT_EQ(s.GetInt("pending"), 2) << "memory keeps the change";

    WriteAll(s.FilePath(), good);
    // The retry must carry both the new value and the delete. Had the failed flush marked them as
    // done, "kept" would still be in the file.
    ASSERT_TRUE(s.Save());
    PrefStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("pending"), 2);
    EXPECT_FALSE(reopened.HasKey("kept"));
}

// How a damaged store file can look on disk.
struct DamageCase {
    const char* name;
    // Receives the bytes of a sound store file and returns those to put in its place; some cases
    // ignore the input.
    std::function<std::string(const std::string& goodFile)> make;
};

// GoogleTest finds this by argument lookup and shows the case by name instead of dumping the
// object's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefStoreDamage : public ::testing::TestWithParam<DamageCase> {};

// Fills a store, replaces its file with a damaged version and opens it again. The old bytes must
// end up in one aside file, and the new store must be empty, usable and free of warnings at the
// next open.
TEST_P(PrefStoreDamage, FileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    std::string good;
    {
        PrefStore s(dir.Path());
        // Comes to 80,000 bytes of values, so that cutting the file in half removes real data.
        for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(s.Save());
        good = ReadAll(s.FilePath());
    }
    const std::string file = (fs::path(dir.Path()) / "prefs.db").string();
    const std::string damaged = GetParam().make(good);
    WriteAll(file, damaged);
    // Planted next to the damaged file: a journal left in place could be applied to the new file
    // that takes over the name.
    WriteAll(file + "-journal", "stale journal");

    {
        LogCapture log;
        PrefStore s(dir.Path());
        EXPECT_FALSE(s.HasKey("key1"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << "warning names the damage";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);

        auto aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        // regex_match tests the whole name, so nothing may follow the fourteen digits.
        EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(prefs\.db\.corrupt-\d{14})"))) << aside[0];
        // Moving aside must not repair or shorten the file, so that its data can still be
        // examined.
        EXPECT_EQ(ReadAll((fs::path(dir.Path()) / aside[0]).string()), damaged) << "kept as it was";
        EXPECT_FALSE(fs::exists(file + "-journal")) << "a stale journal must not meet the new file";

        // Shows that the replacement is a working store on disk and not merely an empty one in
        // memory.
        s.SetInt("fresh", 5);
        ASSERT_TRUE(s.Save());
    }
    LogCapture log;
    PrefStore s(dir.Path());
    EXPECT_EQ(s.GetInt("fresh"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so new case names need to keep to these.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreDamage,
    ::testing::Values(
        DamageCase{"RandomBytes",
                   [](const std::string&) {
                       // The fixed seed gives the same bytes on each run, so a failure can be
                       // repeated.
                       std::mt19937 rng(42);
                       std::string s(8192, '\0');
                       for (auto& c : s) c = static_cast<char>(rng());
                       return s;
                   }},
        DamageCase{"TextFile", [](const std::string&) { return std::string("key=value\n"); }},
        DamageCase{"TruncatedHeader", [](const std::string& good) { return good.substr(0, 50); }},
        DamageCase{"TruncatedHalf", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        DamageCase{"WrongSchema",
                   [](const std::string& good) {
                       // A sound database whose table has another column than ours.
                       std::string s = good;
                       // The column definition stands as plain text in the file. Changing one
                       // letter turns it into "xvalue TEXT" without moving other bytes, so only
                       // the schema is wrong. If the text were not found, the sound file would
                       // come back unchanged and the test would fail on key1.
                       auto at = s.find("svalue TEXT");
                       if (at != std::string::npos) s[at] = 'x';
                       return s;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, EmptyFileIsAFreshStoreNotDamage) {
    TempDir dir;
    // Zero bytes hold no data to lose, so nothing is moved aside and no warning is due.
    WriteAll((fs::path(dir.Path()) / "prefs.db").string(), "");
    LogCapture log;
    PrefStore s(dir.Path());
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PrefStore(dir.Path()).GetInt("a"), 1);
}

TEST(PrefStore, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
    TempDir dir;
    const std::string file = (fs::path(dir.Path()) / "prefs.db").string();
    for (int i = 0; i < 3; ++i) {
        // Different text in each round. The store of the previous round is closed by now, so this
        // overwrites the sound file it had started.
        WriteAll(file, "garbage " + std::to_string(i) + std::string(4096, '#'));
        LogCapture log;
        PrefStore s(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.db' is damaged")) << i;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "and starting empty")) << i;
    }
    // The rounds follow each other quickly, so a name made from the time alone could repeat and
    // replace an earlier file. All three must still be there.
    EXPECT_EQ(AsideFiles(dir.Path()).size(), 3u);
}

TEST(PrefStore, UnusableFolderLogsAndKeepsWorkingInMemory) {
    TempDir dir;
    // A regular file in place of a parent folder makes creating "sub" fail for any user, even
    // root, so no permissions need to be changed.
    const std::string blocker = (fs::path(dir.Path()) / "file").string();
    WriteAll(blocker, "not a folder");
    LogCapture log;
    {
        PrefStore s(blocker + "/sub");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences will not be saved"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not create the preferences folder"));
        s.SetInt("a", 1);
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_FALSE(s.Save());
    }
    // The refused saves (and the one at closing) add no lines: the open said it once.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// File permissions bind only an unprivileged user: run as root, the test looks as "nobody".
class AsUnprivileged {
public:
    // Changes only the effective ids, so root can be regained later. The group goes first, because
    // after giving up the root user the process may no longer change it.
    AsUnprivileged() {
        if (geteuid() != 0) return;
        m_dropped = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~AsUnprivileged() {
        if (!m_dropped) return;
        // The reverse order: the root user must be back before the group can be set. If that
        // fails, the tests that follow would run as the wrong user, so the process stops.
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
    }
    // A copy would bring root back when it is destroyed, while the original is still meant to be
    // in force.
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

private:
    // Stays false for an ordinary user, and the destructor then changes nothing.
    bool m_dropped = false;
};

// A store the player cannot use as it stands: its file must survive untouched, the
// session runs in memory, and the one error line says why.
struct AccessCase {
    const char* name;
    fs::perms file;  // none: no file at all
    // Applied after the file has been written, since a read-only folder would stop the setup
    // itself.
    fs::perms folder;
    const char* says;  // in the error line
    bool readsValues;  // what the file holds is still read
};

void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefStoreAccess : public ::testing::TestWithParam<AccessCase> {};

// Saves 7 under full access, narrows the permissions and opens the store again. Changes then work
// in memory, saves report failure, and the file must hold its old bytes once access is restored.
TEST_P(PrefStoreAccess, FileIsLeftInPlaceAndTheSessionRunsInMemory) {
    const AccessCase& c = GetParam();
    TempDir dir;
    const std::string file = (fs::path(dir.Path()) / "prefs.db").string();
    std::string before;
    if (c.file != fs::perms::none) {
        PrefStore s(dir.Path());
        s.SetInt("coins", 7);
        ASSERT_TRUE(s.Save());
        before = ReadAll(file);
        fs::permissions(file, c.file);
    }
    fs::permissions(dir.Path(), c.folder);
    {
        // Declared before the log and the store, so the store is also closed, with its last flush,
        // as the unprivileged user.
        AsUnprivileged unprivileged;
        LogCapture log;
        {
            PrefStore s(dir.Path());
            // A file that can be read but not written still supplies its values: 7 for the
            // read-only cases, the default -1 for the others.
            EXPECT_EQ(s.GetInt("coins", -1), c.readsValues ? 7 : -1);
            s.SetInt("coins", 1);
            EXPECT_EQ(s.GetInt("coins"), 1);  // still works in memory
            EXPECT_FALSE(s.Save());
            s.SetInt("more", 2);
            EXPECT_FALSE(s.Save());
        }
        // Covers the open, two failed saves and the close, which together may log one error.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not on every save";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.says));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences will not be saved this session"));
        EXPECT_FALSE(log.Contains("damaged"));
    }
    // Full access comes back first, because listing the folder and opening the file depend on it.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
    if (c.file == fs::perms::none) {
        EXPECT_FALSE(fs::exists(file));
        return;
    }
    // Needed for the case in which the owner could write but not read, or the comparison below
    // would get an empty string.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(file), before) << "never overwritten";
    // The 1 set during the session never reached the disk.
    EXPECT_EQ(PrefStore(dir.Path()).GetInt("coins"), 7);
}

// Read access goes to group and others too: under root the files are opened as another user, and
// for him the owner's bits do not count.
constexpr auto kR = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kRW = kR | fs::perms::owner_write;
// On a folder the execute bits allow reaching the files inside, so this one can be searched but
// takes no new files.
constexpr auto kRX = kR | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr auto kRWX = fs::perms::all;

// In ReadOnlyFolder the file itself has the owner's write bit, yet saving is still impossible: a
// flush needs a journal file beside it, which the folder does not allow.
INSTANTIATE_TEST_SUITE_P(
    Permissions, PrefStoreAccess,
    ::testing::Values(AccessCase{"UnreadableFile", fs::perms::owner_write, kRWX, "Permission denied", false},
                      AccessCase{"ReadOnlyFile", kR, kRWX, "the preference file is read-only", true},
                      AccessCase{"ReadOnlyFolder", kRW, kRX, "' is read-only", true},
                      AccessCase{"ReadOnlyFolderWithoutFile", fs::perms::none, kRX,
                                 "the preferences folder '", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, ReadOnlyFolderIsNamedAsTheFolder) {
    TempDir dir;
    {
        PrefStore s(dir.Path());
        s.SetInt("coins", 7);
        ASSERT_TRUE(s.Save());
    }
    fs::permissions(dir.Path(), kRX);
    {
        AsUnprivileged unprivileged;
        LogCapture log;
        PrefStore s(dir.Path());
        // The message must give the full path of the folder, as that is what has to be changed.
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "the preferences folder '" + dir.Path() + "' is read-only"));
        // The cause is to be told in terms of the folder, not as a general database error.
        EXPECT_FALSE(log.Contains("database"));
    }
    fs::permissions(dir.Path(), fs::perms::owner_all);
}

TEST(PrefStore, AFileThatCannotBeOpenedIsNotTakenForDamage) {
    // Something the store cannot open as a file at all: an I/O error, not a bad store.
    TempDir dir;
    const std::string file = (fs::path(dir.Path()) / "prefs.db").string();
    // A folder under the store's file name cannot be opened as a file by any user, so this works
    // for root as well.
    fs::create_directory(file);
    WriteAll(file + "/inside", "keep");
    LogCapture log;
    {
        PrefStore s(dir.Path());
        s.SetInt("a", 1);
        EXPECT_FALSE(s.Save());
    }
    // Opening, the failed save and the close share one error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be opened"));
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
    // The content shows that the folder was neither emptied nor replaced by a new store.
    EXPECT_EQ(ReadAll(file + "/inside"), "keep");
}
