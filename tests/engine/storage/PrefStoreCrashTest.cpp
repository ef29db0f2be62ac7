// A flush cut off by the process dying must leave the previous complete state.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/PrefStore.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using engine::PrefStore;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {
// Must be larger than the kill row, so that the flush is still under way when the hook stops it.
constexpr int kKeys = 20000;
constexpr size_t kKillAtRow = 5000;
std::string Key(int i) {
    return "level." + std::to_string(i) + ".stars";
}
}  // namespace

TEST(PrefStoreCrash, KilledMidFlushLeavesThePreviousState) {
    TempDir dir;
    {
        // Closed again before the fork, so the child inherits no open store.
        PrefStore s(dir.Path());
        for (int i = 0; i < kKeys; ++i) s.SetInt(Key(i), 1);
        ASSERT_TRUE(s.Save());
    }

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeFds[0]);
        PrefStore s(dir.Path());
        s.SetFlushRowHook([&](size_t rows) {
            if (rows != kKillAtRow) return;
            // Tells the parent that the row is reached, then sleeps, holding the transaction open
            // until the kill.
            char byte = 'k';
            if (write(pipeFds[1], &byte, 1) != 1) _exit(2);
            for (;;) pause();
        });
        for (int i = 0; i < kKeys; ++i) s.SetInt(Key(i), 2);
        s.Save();
        // _exit skips destructors and exit handlers, which belong to the parent's test run.
        _exit(3);  // only if the hook never fired
    }
    // With this end still open in the parent, read would block forever if the child died without
    // writing. Now it returns 0.
    close(pipeFds[1]);
    char byte = 0;
    ssize_t got = read(pipeFds[0], &byte, 1);
    close(pipeFds[0]);
    // Killed and reaped before got is checked, so a failed check leaves no child behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child never reached row " << kKillAtRow;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/prefs.db-journal"))
        << "the kill should have landed inside the write transaction";

    LogCapture log;
    {
        PrefStore s(dir.Path());
        int wrong = 0;
        // All values must be 1; a single 2 would mean that part of the cut-off flush was kept.
        for (int i = 0; i < kKeys; ++i)
            if (s.GetInt(Key(i), -1) != 1) ++wrong;
        EXPECT_EQ(wrong, 0) << "keys not at their last flushed value";
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << "not damage";

        // The recovered store must also accept and keep new writes.
        s.SetInt(Key(0), 3);
        s.SetInt("after.crash", 1);
        ASSERT_TRUE(s.Save());
    }
    PrefStore s(dir.Path());
    EXPECT_EQ(s.GetInt(Key(0)), 3);
    EXPECT_EQ(s.GetInt(Key(1)), 1);
    EXPECT_EQ(s.GetInt("after.crash"), 1);
}
