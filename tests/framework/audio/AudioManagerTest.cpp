// The sound switches against the silent backend: what played is read back from its record.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioModel.h"
#include "framework/audio/HandheldVibrateController.h"
#include "tests/framework/FrameworkTest.h"

namespace {

// Runs the manager on a fresh engine and preference folder for each test, as gtest builds a new
// fixture every time. Tests fetch AudioManager::Instance() after the fixture exists, and they rely
// on it starting without a table loaded by an earlier test.
class AudioManagerTest : public ::testing::Test {
protected:
    // Runs once the engine in fx is built; TearDown runs before it is destroyed, so the bus is
    // cleared with the engine alive both times.
    void SetUp() override { fwtest::ClearBus(); }
    void TearDown() override { fwtest::ClearBus(); }

    // The backend belongs to the fixture's engine, so the reference is good for the length of a
    // test. The engine must be using the silent backend, as the pointer is not checked.
    engine::SilentAudioBackend& backend() { return *engine::AudioSystem::Of(fx.engine).silentBackend(); }

    // How many voices of the clip of `type` were started.
    int PlaysOf(AudioType type) {
        // Played() is a running record, so this counts starts since the test began, not what
        // sounds now. Plays are matched by clip name; with no clip loaded for the type the count
        // is 0.
        auto clip = AudioManager::Instance()->GetAudioClip(type);
        int n = 0;
        for (const auto& r : backend().Played())
            if (clip && r.clip == clip->name()) ++n;
        return n;
    }

    // The value stored on disk, read through a second store on the same file.
    int StoredInt(const std::string& key) {
        // PlayerPrefs could answer from memory; a new store shows what was really saved. The
        // default of -1 tells a key that was never written from a stored 0 or 1.
        engine::PrefStore reread(fx.prefsDir.Path());
        return reread.GetInt(key, -1);
    }

    fwtest::EngineFixture fx;
};

TEST_F(AudioManagerTest, FirstStartHasEverythingOnAndStartsTheLoopingTrack) {
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();

    EXPECT_TRUE(audio->GetMusicIsOpen());
    EXPECT_TRUE(audio->GetVoiceIsOpen());
    ASSERT_NE(audio->GetAudioClip(AudioType::Background), nullptr);
    EXPECT_EQ(PlaysOf(AudioType::Background), 1);
    EXPECT_TRUE(audio->bgAudio()->isPlaying());
    // The latest voice started is the music, and it must be set to loop.
    EXPECT_TRUE(backend().Played().back().settings.loop);
    // Every row of the shipped table has its clip.
    for (int t = 1; t <= 25; ++t)
        EXPECT_NE(audio->GetAudioClip(static_cast<AudioType>(t)), nullptr) << "sound " << t;
}

TEST_F(AudioManagerTest, MusicOffAtStartStopsTheSource) {
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();  // music plays
    // The stored switches are inverted: 1 means off and 0 means on. The value is written behind
    // the manager's back, so it takes effect when LoadAudio reads it again.
    engine::PlayerPrefs::SetInt(AudioManager::ISMUSICOPEN, 1);
    audio->LoadAudio();

    EXPECT_FALSE(audio->GetMusicIsOpen());
    EXPECT_FALSE(audio->bgAudio()->isPlaying());
    // Asking for the track directly must respect the switch too.
    audio->PlayBackGround(AudioType::Background);
    EXPECT_FALSE(audio->bgAudio()->isPlaying());
}

TEST_F(AudioManagerTest, SwitchingMusicOffAndOnRestartsTheTrackAndStoresTheSwitch) {
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();
    // Playback follows the hand-set clock, so two seconds pass in 16 ticks of 1/8 s without
    // waiting.
    fx.AdvanceTo(2.0);
    // The track must have moved on first, or the check for time 0 below would prove nothing about
    // a restart. The margin under 2 s allows for the tick in which playback begins.
    ASSERT_GT(audio->bgAudio()->time(), 1.5f);

    audio->SwitchMusic();
    EXPECT_FALSE(audio->GetMusicIsOpen());
    EXPECT_FALSE(audio->bgAudio()->isPlaying());
    EXPECT_EQ(StoredInt(AudioManager::ISMUSICOPEN), 1);

    fx.AdvanceTo(3.0);
    audio->SwitchMusic();
    EXPECT_TRUE(audio->GetMusicIsOpen());
    EXPECT_TRUE(audio->bgAudio()->isPlaying());
    // Switching on starts the track from its beginning instead of resuming near 2 s.
    EXPECT_FLOAT_EQ(audio->bgAudio()->time(), 0.f);
    // One start from LoadAudio and one from the switch.
    EXPECT_EQ(PlaysOf(AudioType::Background), 2);
    EXPECT_EQ(StoredInt(AudioManager::ISMUSICOPEN), 0);
}

TEST_F(AudioManagerTest, EffectsOverlapAndStopWithTheSwitchOrClose) {
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();
    audio->Play(AudioType::ClikcButton);
    audio->Play(AudioType::ClikcButton);
    EXPECT_EQ(PlaysOf(AudioType::ClikcButton), 2);
    // Both clicks sound at once on the same source; the second does not cut off the first. No time
    // passes before Close, so neither can have ended by itself.
    EXPECT_EQ(audio->btnAudio()->playingOneShots(), 2);

    audio->Close();
    EXPECT_EQ(audio->btnAudio()->playingOneShots(), 0);
    EXPECT_TRUE(audio->bgAudio()->isPlaying()) << "closing the effects leaves the music";

    audio->SwitchVoice();
    EXPECT_EQ(StoredInt(AudioManager::ISVOICEOPEN), 1);
    audio->Play(AudioType::ClikcButton);
    // Still the two from before: a sound asked for while effects are off starts no voice at all.
    EXPECT_EQ(PlaysOf(AudioType::ClikcButton), 2);

    audio->SwitchVoice();
    EXPECT_EQ(StoredInt(AudioManager::ISVOICEOPEN), 0);
    audio->Play(AudioType::ClikcButton);
    EXPECT_EQ(PlaysOf(AudioType::ClikcButton), 3);
}

TEST_F(AudioManagerTest, EffectsOffLeavesTheWheelRunningAndLaterSpinsSilent) {
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();
    audio->PlayDiscspinning(AudioType::DiscspinningTurnning);
    ASSERT_TRUE(audio->disAudio()->isPlaying());

    // Unlike Close for button sounds, turning effects off does not stop a wheel sound that is
    // already playing.
    audio->SwitchVoice();
    EXPECT_TRUE(audio->disAudio()->isPlaying());

    // Stopped by hand so that isPlaying below speaks for the second sound alone.
    audio->StopDiscspinning();
    audio->PlayDiscspinning(AudioType::DiscspinningStopping);
    // The new clip is put on the source even with effects off; just the start is held back.
    EXPECT_EQ(audio->disAudio()->clip(), audio->GetAudioClip(AudioType::DiscspinningStopping));
    EXPECT_FALSE(audio->disAudio()->isPlaying());
}

TEST_F(AudioManagerTest, NothingSoundsBeforeTheTableIsLoaded) {
    AudioManager* audio = AudioManager::Instance();
    // Music counts as on here, so the silence below comes from the missing clips and not from the
    // switch.
    EXPECT_TRUE(audio->GetMusicIsOpen());
    EXPECT_EQ(audio->GetAudioClip(AudioType::ClikcButton), nullptr);
    audio->Play(AudioType::ClikcButton);
    audio->PlayBackGround(AudioType::Background);
    EXPECT_TRUE(backend().Played().empty());
}

// A table of our own under a private assets root.
class AudioTableTest : public AudioManagerTest {
protected:
    // Builds the folders and copies three real sounds before the root is switched, so that tables
    // may name files that exist as well as files that do not.
    void SetUp() override {
        AudioManagerTest::SetUp();
        std::filesystem::create_directories(root.Path() + "/Json");
        std::filesystem::create_directories(root.Path() + "/Audio");
        const std::string shipped = std::string(GAME_SOURCE_DIR) + "/assets/Audio/";
        for (const char* name : {"ClikcButton", "Background", "Tip"})
            std::filesystem::copy_file(shipped + name + ".wav", root.Path() + "/Audio/" + name + ".wav");
        engine::Resources::SetRoot(root.Path());
    }
    // Undone in the reverse order of SetUp. The root folder is deleted after this, when the
    // fixture is destroyed, so Resources must have let go of it by then.
    void TearDown() override {
        engine::Resources::SetRoot("");
        AudioManagerTest::TearDown();
    }
    void WriteTable(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadAudio reads it. Each call replaces the previous table.
        std::ofstream(root.Path() + "/Json/AudioConfig.json") << text;
    }
    testsupport::TempDir root;
};

TEST_F(AudioTableTest, UnlistedSoundsAndBadRowsStaySilent) {
    // Log messages count rows from 0: row 1 repeats sound 3, row 2 has an unknown number, row 3
    // gives its number as a string, row 4 lacks a path, row 5 names a missing file and row 6 is
    // not an object.
    WriteTable(R"({"audioList": [
        {"audioType": 3, "audioPath": "Audio/ClikcButton"},
        {"audioType": 3, "audioPath": "Audio/Tip"},
        {"audioType": 99, "audioPath": "Audio/Tip"},
        {"audioType": "4", "audioPath": "Audio/Tip"},
        {"audioType": 4},
        {"audioType": 5, "audioPath": "Audio/Missing"},
        "not a row"
    ]})");
    testsupport::LogCapture log;
    AudioManager* audio = AudioManager::Instance();
    audio->LoadAudio();

    EXPECT_TRUE(log.Contains("row 1 lists sound 3 a second time"));
    EXPECT_TRUE(log.Contains("row 2 names no known sound"));
    EXPECT_TRUE(log.Contains("row 4 has no 'audioPath'"));
    EXPECT_TRUE(log.Contains("'Audio/Missing' of sound 5 did not load"));
    EXPECT_EQ(audio->audioList().audioList.size(), 2u);  // the first 3 and the 5 without a file
    ASSERT_NE(audio->GetAudioClip(AudioType::ClikcButton), nullptr);
    // The expected name is taken from a clip loaded by path, so the test does not depend on how
    // clip names are formed.
    EXPECT_EQ(audio->GetAudioClip(AudioType::ClikcButton)->name(),
              engine::AudioClip::Load("Audio/ClikcButton")->name())
        << "the first row wins";
    EXPECT_EQ(audio->GetAudioClip(AudioType::Tip), nullptr);
    EXPECT_EQ(audio->GetAudioClip(AudioType::LineTip), nullptr);
    EXPECT_EQ(audio->GetAudioClip(AudioType::Background), nullptr);

    audio->Play(AudioType::Tip);
    EXPECT_TRUE(backend().Played().empty()) << "no Background row: the music has no clip either";
    audio->Play(AudioType::ClikcButton);
    EXPECT_EQ(backend().Played().size(), 1u);
}

TEST_F(AudioTableTest, MissingOrBrokenTableRunsSilent) {
    for (const char* text : {"", "{ not json", "[1, 2]", R"({"audioList": 7})", R"({"other": []})"}) {
        SCOPED_TRACE(text);
        // The empty text stands for having no table file at all. On that first pass there is
        // nothing to delete, which std::filesystem::remove accepts without an error.
        if (*text)
            WriteTable(text);
        else
            std::filesystem::remove(root.Path() + "/Json/AudioConfig.json");
        AudioManager* audio = AudioManager::Instance();
        // The table is loaded anew for each text, and whatever is wrong with it the list must come
        // out empty.
        audio->LoadAudio();
        EXPECT_TRUE(audio->audioList().audioList.empty());
        audio->Play(AudioType::ClikcButton);
        EXPECT_TRUE(backend().Played().empty());
    }
}

// Needs no engine or fixture: the rows are parsed straight from a string.
TEST(AudioModelListTest, ReadsRowsInOrder) {
    auto list = AudioModelList::FromJson(
        R"({"audioList": [{"audioType": 6, "audioPath": "a"}, {"audioType": 1, "audioPath": "b"}]})", "test");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->audioList.size(), 2u);
    EXPECT_EQ(list->audioList[0].audioType, AudioType::Background);
    EXPECT_EQ(list->audioList[0].audioPath, "a");
    EXPECT_EQ(list->audioList[1].audioType, AudioType::Success);
    // Valid JSON that is not an object yields no list at all, which differs from a list without
    // rows.
    EXPECT_FALSE(AudioModelList::FromJson("null", "test"));
}

// Puts a recorder at two levels, the device services and the bridge below them, so a test can tell
// which of them the controller called.
class VibrateTest : public ::testing::Test {
protected:
    // The bridge is a process-wide setting, so TearDown takes it back before the recorder is
    // destroyed.
    void SetUp() override { engine::platform::DeviceBridge::SetInstance(bridge); }
    void TearDown() override { engine::platform::DeviceBridge::SetInstance(nullptr); }
    using Vibrations = std::vector<std::pair<int64_t, int32_t>>;
    fwtest::EngineFixture fx;
    fwtest::RecordedDeviceServices services;
    std::shared_ptr<engine::platform::RecordingDeviceBridge> bridge =
        std::make_shared<engine::platform::RecordingDeviceBridge>();
};

TEST_F(VibrateTest, OnByDefaultAndTheSwitchIsStored) {
    auto* vibrate = HandheldVibrateController::Instance();
    EXPECT_TRUE(vibrate->GetVibrateIsOpen());
    vibrate->Vibrate();
    // One request, recorded as its milliseconds and its max.
    EXPECT_EQ(services->vibrations, (Vibrations{{100, 100}}));
    EXPECT_EQ(bridge->CountOf("Vibrate"), 0u) << "the device services ask the bridge, not the controller";

    vibrate->SwitchVibrate();
    EXPECT_FALSE(vibrate->GetVibrateIsOpen());
    vibrate->Vibrate();
    // Still the one request from before the switch.
    EXPECT_EQ(services->vibrations.size(), 1u);
    // Read through a new store to see the file itself; as with the sound switches, 1 is off and -1
    // would mean that nothing was saved.
    EXPECT_EQ(engine::PrefStore(fx.prefsDir.Path()).GetInt(HandheldVibrateController::ISVIBRATEOPEN, -1), 1);

    vibrate->SwitchVibrate();
    vibrate->Vibrate();
    EXPECT_EQ(services->vibrations.size(), 2u);
    EXPECT_EQ(engine::PrefStore(fx.prefsDir.Path()).GetInt(HandheldVibrateController::ISVIBRATEOPEN, -1), 0);
}

TEST_F(VibrateTest, StoredOffIsReadWhenCreated) {
    // Has to come before the first Instance() call, because the controller reads the switch as it
    // is created.
    engine::PlayerPrefs::SetInt(HandheldVibrateController::ISVIBRATEOPEN, 1);
    auto* vibrate = HandheldVibrateController::Instance();
    EXPECT_FALSE(vibrate->GetVibrateIsOpen());
    vibrate->Vibrate();
    EXPECT_TRUE(services->vibrations.empty());
}

TEST_F(VibrateTest, WithoutDeviceServicesItSaysSoAndAsksNothing) {
    // Takes away the recorder that the fixture registered. Its destructor clears the registration
    // again, which changes nothing.
    tarvolen::DeviceServices::Set(nullptr);
    testsupport::LogCapture log;
    HandheldVibrateController::Instance()->Vibrate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no device services are registered; no vibration"));
    // With no services the request ends at the error; the controller does not turn to the bridge
    // instead.
    EXPECT_EQ(bridge->CountOf("Vibrate"), 0u);
}

}  // namespace
