/*
 * Checks the preference wrapper: how keys are built, how each type is stored, and when saved
 * values reach the disk. A save is visible in memory at once, but the file is written at most
 * about once a second, with later saves waiting for a pending flush. The timing tests drive the
 * clock by hand and open a second store on the same folder to see what was really written. Forced
 * flushes are checked separately, as they must not shift the timed schedule.
 */
#include "framework/storage/CustomPlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/framework/FrameworkTest.h"

using engine::PlayerPrefs;

namespace {

// Stands for a type the store cannot hold; its name also appears in the expected log messages.
struct Vec2 {
    float x, y;
};

class CustomPlayerPrefsTest : public ::testing::Test {
protected:
    // What a fresh process would read from the file: only flushed entries.
    std::optional<int> OnDiskInt(const std::string& key) {
        // Opens a separate store on the same folder, so values still held in memory by the live
        // one do not show. An absent key gives nullopt, which keeps it apart from a stored 0.
        engine::PrefStore disk(env.prefsDir.Path());
        if (!disk.HasKey(key)) return std::nullopt;
        return disk.GetInt(key);
    }
    bool OnDisk(const std::string& key) { return engine::PrefStore(env.prefsDir.Path()).HasKey(key); }

    fwtest::EngineFixture env;
    CustomPlayerPrefs& prefs = CustomPlayerPrefs::Instance();
};

TEST_F(CustomPlayerPrefsTest, KeysAreTagSlashName) {
    // An empty tag still leaves the slash in front, so "user_id" becomes "/user_id".
    EXPECT_EQ(prefs.GetCurrenLevelKey("user_id", ""), "/user_id");
    EXPECT_EQ(prefs.GetCurrenLevelKey("Line_1", "1"), "1/Line_1");

    prefs.Save<int>("Line_1", 4, "1");
    EXPECT_EQ(PlayerPrefs::GetInt("1/Line_1"), 4);
    EXPECT_TRUE(prefs.HasKey("Line_1", "1"));
    // Without a tag the lookup is for "/Line_1", a different entry from "1/Line_1".
    EXPECT_FALSE(prefs.HasKey("Line_1"));

    // The plain overloads write the key as given.
    prefs.Save("Language", 3);
    prefs.Save("volume", 0.5f);
    prefs.Save("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_FALSE(PlayerPrefs::HasKey("/Language"));
    EXPECT_EQ(prefs.GetIntValue("Language", 0), 3);
    EXPECT_EQ(prefs.GetFloatValue("volume", 0), 0.5f);
    EXPECT_EQ(prefs.GetStringValue("name", ""), "Ada");
    EXPECT_EQ(prefs.GetStringValue("missing", "dflt"), "dflt");
}

TEST_F(CustomPlayerPrefsTest, ValuesMapOntoTheStoresEntries) {
    prefs.Save<bool>("on", true);
    prefs.Save<bool>("off", false);
    prefs.Save<int>("count", -7);
    prefs.Save<float>("ratio", 0.25f);
    prefs.Save<std::string>("text", "hi");
    // Numbers of 64 bits are stored as text, since an int or float entry could not hold them
    // exactly: 1767225600123 is far above the int maximum of 2147483647.
    prefs.Save<int64_t>("stamp", 1767225600123LL);
    prefs.Save<double>("pi", 3.25);
    prefs.Save<double>("tiny", 0.0001);

    EXPECT_EQ(PlayerPrefs::GetInt("/on", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("/off", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("/count"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("/ratio"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("/text"), "hi");
    EXPECT_EQ(PlayerPrefs::GetString("/stamp"), "1767225600123");
    EXPECT_EQ(PlayerPrefs::GetString("/pi"), "3.25");
    // Small values are written in plain decimal form, not with an exponent.
    EXPECT_EQ(PlayerPrefs::GetString("/tiny"), "0.0001");

    EXPECT_TRUE(prefs.GetValue<bool>("on", false));
    EXPECT_FALSE(prefs.GetValue<bool>("off", true));
    EXPECT_EQ(prefs.GetValue<int>("count", 0), -7);
    EXPECT_EQ(prefs.GetValue<float>("ratio", 0), 0.25f);
    EXPECT_EQ(prefs.GetValue<std::string>("text", ""), "hi");
    EXPECT_EQ(prefs.GetValue<int64_t>("stamp", 0), 1767225600123LL);
    EXPECT_EQ(prefs.GetValue<double>("pi", 0), 3.25);
    EXPECT_EQ(prefs.GetValue<double>("tiny", 0), 0.0001);
}

TEST_F(CustomPlayerPrefsTest, BooleansAreTrueOnlyForOne) {
    // Stores an int where a bool is read later: 2 is neither 0 nor 1 and must read as false, even
    // though the default is true.
    prefs.Save<int>("flag", 2);
    EXPECT_FALSE(prefs.GetValue<bool>("flag", true));
    // GetBooleanValue takes the key as given, so the slash is written out here, and its default is
    // an int.
    EXPECT_FALSE(prefs.GetBooleanValue("/flag", 1));
    EXPECT_TRUE(prefs.GetValue<bool>("absent", true));
    EXPECT_FALSE(prefs.GetValue<bool>("absent", false));
    EXPECT_TRUE(prefs.GetBooleanValue("absent", 1));
    EXPECT_FALSE(prefs.GetBooleanValue("absent", 0));
}

TEST_F(CustomPlayerPrefsTest, UnsupportedTypesAreLoggedAndIgnored) {
    fwtest::DebugLogOn log;
    testsupport::LogCapture capture;
    prefs.Save<Vec2>("pos", Vec2{1, 2});
    EXPECT_FALSE(PlayerPrefs::HasKey("/pos"));
    EXPECT_TRUE(capture.Contains("<color=#FF0000>Vec2___ PlayPrefs 不兼容此类型</color>"));

    prefs.Save<unsigned>("u", 3u);
    EXPECT_FALSE(PlayerPrefs::HasKey("/u"));
    EXPECT_TRUE(capture.Contains("<color=#FF0000>unsigned int___ PlayPrefs 不兼容此类型</color>"));

    // An unsupported type reads as the caller's default, and the log gets a different message from
    // the one for saving.
    Vec2 got = prefs.GetValue<Vec2>("pos", Vec2{5, 6});
    EXPECT_EQ(got.x, 5);
    EXPECT_TRUE(capture.Contains("<color=#FF0000>Vec2__ PlayPrefs中没有此数据类型，请检查</color>"));
}

TEST_F(CustomPlayerPrefsTest, UnreadableNumberTextAnswersTheDefault) {
    fwtest::DebugLogOn log;
    testsupport::LogCapture capture;
    PlayerPrefs::SetString("/stamp", "soon");
    PlayerPrefs::SetString("/ratio", "");
    EXPECT_EQ(prefs.GetValue<int64_t>("stamp", 42), 42);
    EXPECT_EQ(prefs.GetValue<double>("ratio", 1.5), 1.5);
    EXPECT_EQ(prefs.GetValue<int64_t>("absent", 9), 9);
    // The message gives the full stored key, slash included.
    EXPECT_TRUE(capture.Contains("preference '/stamp' is not a whole number"));
}

// ---- flush timing, on a hand-set clock ----

// Runs `fn` inside one frame of `seconds` (after the frame's clock moved), as game code saves.
void InFrame(fwtest::EngineFixture& env, const std::function<void()>& fn, double seconds = 0) {
    // The call is posted first and runs during the tick. With the default of 0 seconds the clock
    // stands still, so the save happens at the time AdvanceTo has set.
    env.engine.dispatcher().Post(fn);
    env.engine.Tick(seconds);
}

TEST_F(CustomPlayerPrefsTest, TheFirstSaveFlushesOnlyOnceTheClockPassedOneSecond) {
    struct Row {
        double at;
        bool flushedWithItsFrame;
    };
    // The gap since the last timed flush, which starts at 0, must be more than one second: at 1.0
    // the save is still held, at 1.125 it is flushed with its frame.
    for (Row row : {Row{0, false}, Row{0.5, false}, Row{1.0, false}, Row{1.125, true}}) {
        fwtest::EngineFixture fresh;  // a new engine: a new game clock
        fresh.AdvanceTo(row.at);
        InFrame(fresh, [&] { prefs.Save<int>("k", 1); });
        // The disk is read straight after the saving frame, so a flush that comes later does not
        // count.
        EXPECT_EQ(engine::PrefStore(fresh.prefsDir.Path()).HasKey("/k"), row.flushedWithItsFrame)
            << "at " << row.at;
        // saveTime moves to the moment of the flush and stays 0 when the save was held.
        EXPECT_EQ(prefs.saveTime(), row.flushedWithItsFrame ? row.at : 0.0);
    }
}

TEST_F(CustomPlayerPrefsTest, SavesInsideTheWindowAreFlushedWhenItEnds) {
    env.AdvanceTo(1.5);
    InFrame(env, [&] { prefs.Save<int>("a", 1); });  // timed flush
    EXPECT_EQ(OnDiskInt("/a"), 1);
    EXPECT_EQ(prefs.saveTime(), 1.5);

    env.AdvanceTo(2.0);
    // Only 0.5 s after the flush at 1.5, so both saves are held and wait for one common flush.
    InFrame(env, [&] {
        prefs.Save<int>("a", 2);
        prefs.Save<int>("b", 3);
        EXPECT_EQ(prefs.GetValue<int>("a", 0), 2);  // readable at once
    });
    EXPECT_EQ(OnDiskInt("/a"), 1);  // not yet on disk
    EXPECT_TRUE(prefs.FlushPending());

    env.AdvanceTo(2.5);  // 1.0 s after the timed flush: not past it yet
    EXPECT_EQ(OnDiskInt("/a"), 1);
    // Now 1.125 s after the timed flush, so the waiting values go out although nothing new was
    // saved.
    env.AdvanceTo(2.625);
    EXPECT_EQ(OnDiskInt("/a"), 2);
    EXPECT_EQ(OnDiskInt("/b"), 3);
    EXPECT_FALSE(prefs.FlushPending());
    // That flush starts the next window: a save right after it waits for its end.
    EXPECT_EQ(prefs.saveTime(), 2.625);
    InFrame(env, [&] { prefs.Save<int>("c", 4); });
    EXPECT_FALSE(OnDisk("/c"));
    // Only 0.875 s after the save of "c", so it is still waiting.
    env.AdvanceTo(3.5);
    EXPECT_FALSE(OnDisk("/c"));
    env.AdvanceTo(3.625);  // a second of real time since that save
    EXPECT_EQ(OnDiskInt("/c"), 4);
}

TEST_F(CustomPlayerPrefsTest, AForcedFlushLeavesTheTimedRuleAlone) {
    env.AdvanceTo(1.5);
    InFrame(env, [&] { prefs.Save<int>("a", 1); });  // timed flush at 1.5
    env.AdvanceTo(1.625);
    // Changes the store directly, bypassing Save, so the forced flush is the only thing that can
    // bring the 2 to disk.
    PlayerPrefs::SetInt("/a", 2);
    prefs.SaveToDisk(true);
    EXPECT_EQ(OnDiskInt("/a"), 2);
    EXPECT_EQ(prefs.saveTime(), 1.5);

    env.AdvanceTo(2.375);  // 0.875 s after the timed flush
    InFrame(env, [&] { prefs.Save<int>("a", 3); });
    EXPECT_EQ(OnDiskInt("/a"), 2);
    env.AdvanceTo(2.5);
    prefs.SaveToDisk(true);  // writes it and drops the wait
    EXPECT_EQ(OnDiskInt("/a"), 3);
    EXPECT_FALSE(prefs.FlushPending());
    env.AdvanceTo(2.625);
    // 2.625 - 1.5 = 1.125 s, so this save is flushed with its frame. Had the forced flush at 2.5
    // moved saveTime, the gap would be 0.125 s and the save would wait.
    InFrame(env, [&] { prefs.Save<int>("a", 4); });  // next timed flush due one second after 1.5
    EXPECT_EQ(OnDiskInt("/a"), 4);
    EXPECT_EQ(prefs.saveTime(), 2.625);
}

TEST_F(CustomPlayerPrefsTest, AStoppedGameClockDoesNotHoldASaveBack) {
    env.AdvanceTo(1.5);
    InFrame(env, [&] { prefs.Save<int>("a", 1); });
    engine::Time::SetTimeScale(0);
    InFrame(env, [&] { prefs.Save<int>("a", 2); });
    // Seven ticks make 0.875 s of real time, just short of the second. Game time is frozen at 1.5,
    // so a wait measured on that clock would never end.
    for (int i = 0; i < 7; ++i) env.engine.Tick(0.125);
    EXPECT_EQ(OnDiskInt("/a"), 1);
    env.engine.Tick(0.125);  // one second of real time since the save
    EXPECT_EQ(OnDiskInt("/a"), 2);
    EXPECT_EQ(engine::Time::time(), 1.5);
}

TEST_F(CustomPlayerPrefsTest, SavingEveryFrameFlushesOnceASecondWithTheFramesKeysTogether) {
    // Two keys saved every frame, as a game writes its state; after any frame the disk must
    // hold both from the same frame, or a kill leaves them out of step.
    std::vector<uint64_t> flushFrames;
    env.store->SetFlushRowHook([&](size_t rows) {
        // Recording only the call with a row count of 1 gives one entry per flush, although two
        // keys are written.
        if (rows == 1) flushFrames.push_back(engine::Time::frameCount());
    });
    int frame = 0;
    // Both saves happen inside one frame phase. A flush made directly by the first save would put
    // the new coins beside the old level, which the loop below would catch.
    int hook = env.engine.AddPhaseHook(engine::FramePhase::Input, [&] {
        ++frame;
        prefs.Save<int>("coins", frame);
        prefs.Save<int>("level", frame);
    });
    // 300 frames at 60 per second are about 5 s, which leaves room for four or five flushes.
    for (int i = 0; i < 300; ++i) {
        size_t before = flushFrames.size();
        env.engine.Tick(1.0 / 60);
        if (flushFrames.size() == before) continue;
        engine::PrefStore disk(env.prefsDir.Path());
        ASSERT_EQ(disk.GetInt("/coins"), frame) << "frame " << frame;
        ASSERT_EQ(disk.GetInt("/level"), frame) << "frame " << frame;
    }
    // Both hooks capture locals by reference while env outlives this function body, so they are
    // removed before those locals go away.
    env.engine.RemovePhaseHook(hook);
    env.store->SetFlushRowHook(nullptr);

    ASSERT_GE(flushFrames.size(), 4u);
    EXPECT_LE(flushFrames.size(), 5u);
    for (size_t i = 1; i < flushFrames.size(); ++i)
        EXPECT_GE(flushFrames[i] - flushFrames[i - 1], 60u) << "flushes " << i - 1 << " and " << i;
}

}  // namespace
