/*
 * Tests sound loading and playback without a sound device. The first half generates WAV files in
 * memory, whole or with one thing wrong, and checks the clip or the logged reason that AudioClip
 * gives back. The second half puts an AudioSource on an object, steps the engine by 0.125 s at a
 * time and reads from the silent backend which voices started, how loud they are and how many are
 * still active. A recording mixer later takes that backend's place to show which calls a new
 * backend receives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as WAV files need, and drops whatever lies above 16 bits.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Describes a WAV file and builds its bytes. The defaults give a valid one: 16-bit stereo at 8000
// Hz, with 4000 frames or 0.5 s. A test changes a field or two to get a variant or a broken file.
struct Wav {
    uint16_t format = 1;
    uint16_t channels = 2;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    uint32_t frames = 4000;
    bool fmtFirst = true;
    bool withFmt = true, withData = true;
    int fmtSize = 16;
    std::string extraChunk;   // an odd-sized chunk before the data
    long dataSizeField = -1;  // -1: the real size
    // Bytes taken off the end of the finished file, leaving the sizes in its headers as they were.
    size_t cutAtEnd = 0;

    Bytes Build() const {
        Bytes fmt, data, body;
        uint16_t align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        PutTag(fmt, "fmt ");
        // A size below 40 changes this number alone, and the 16 basic bytes are written
        // regardless. That is how a test gets a format chunk that claims to be too short.
        Put32(fmt, fmtSize);
        Put16(fmt, format);
        Put16(fmt, channels);
        Put32(fmt, rate);
        Put32(fmt, rate * align);
        Put16(fmt, align);
        Put16(fmt, bits);
        // The extensible form adds 24 bytes to the basic 16: the size of the extension (22), the
        // valid bits, the speaker mask (3 is front left and right), and a 16-byte sub-format whose
        // first two bytes hold the real encoding.
        if (fmtSize >= 40) {
            Put16(fmt, 22);
            Put16(fmt, bits);
            Put32(fmt, 3);
            Put16(fmt, 3);  // sub-format: float
            fmt.insert(fmt.end(), 14, 0);
        }
        PutTag(data, "data");
        uint32_t size = frames * (channels * bits / 8);
        // A size given by the test replaces the number in the header, not the amount of data
        // written after it.
        Put32(data, dataSizeField >= 0 ? static_cast<uint32_t>(dataSizeField) : size);
        data.insert(data.end(), size, 0);
        if (withFmt && fmtFirst) body.insert(body.end(), fmt.begin(), fmt.end());
        if (!extraChunk.empty()) {
            PutTag(body, "LIST");
            Put32(body, extraChunk.size());
            body.insert(body.end(), extraChunk.begin(), extraChunk.end());
            // Chunks start at even offsets, so an odd one is followed by a pad byte that its size
            // does not count. A reader that misses this looks for the next tag one byte too early.
            if (extraChunk.size() % 2) body.push_back(0);
        }
        if (withData) body.insert(body.end(), data.begin(), data.end());
        if (withFmt && !fmtFirst) body.insert(body.end(), fmt.begin(), fmt.end());
        Bytes out;
        PutTag(out, "RIFF");
        Put32(out, 4 + body.size());
        PutTag(out, "WAVE");
        out.insert(out.end(), body.begin(), body.end());
        // Cutting more than there is leaves an empty file instead of wrapping the unsigned size
        // around.
        out.resize(out.size() - std::min(cutAtEnd, out.size()));
        return out;
    }
};

// Makes a silent clip of the given length: 0.5 s at 8000 Hz is 4000 frames. It goes through the
// real WAV reader, so these tests depend on loading as well.
AudioClipPtr Clip(float seconds, const std::string& name = "clip") {
    Wav w;
    w.frames = static_cast<uint32_t>(seconds * w.rate);
    return AudioClip::FromWav(w.Build(), name);
}

}  // namespace

TEST(AudioClipWav, HeadersGiveTheLength) {
    struct Case {
        const char* what;
        Wav wav;
        float length;
        int channels;
    };
    Wav mono8;
    // 11025 frames at 22050 Hz are 0.5 s.
    mono8.channels = 1, mono8.bits = 8, mono8.rate = 22050, mono8.frames = 11025;
    Wav floatExt;
    floatExt.format = 0xFFFE, floatExt.fmtSize = 40, floatExt.bits = 32, floatExt.frames = 2000;
    Wav listOdd;
    listOdd.extraChunk = "odd";
    Wav dataFirst;
    dataFirst.fmtFirst = false;
    const Case cases[] = {
        {"16-bit stereo", Wav{}, 0.5f, 2},          {"8-bit mono", mono8, 0.5f, 1},
        {"extensible float", floatExt, 0.25f, 2},   {"odd chunk before the data", listOdd, 0.5f, 2},
        {"data before format", dataFirst, 0.5f, 2},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = AudioClip::FromWav(c.wav.Build(), c.what);
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_FLOAT_EQ(clip->length(), c.length) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        // Samples are counted per channel: the default file has 4000 of them, times 2 channels,
        // times 16 bits / 8, which is 16000 bytes.
        EXPECT_EQ(clip->dataSize(), clip->samples() * c.channels * clip->bitsPerSample() / 8) << c.what;
    }
    AudioClipPtr f = AudioClip::FromWav(floatExt.Build(), "f");
    // The format field says no more than "extensible", so the encoding has to come from the
    // sub-format.
    EXPECT_EQ(f->encoding(), AudioClip::Encoding::Float);
}

TEST(AudioClipWav, BrokenFilesAreLoggedAndLoadAsNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* why;
    };
    // Starts from a valid file and applies one change, so the logged reason can be traced to that
    // change.
    auto with = [](auto change) {
        Wav w;
        change(w);
        return w.Build();
    };
    Bytes rifx = Wav{}.Build();
    std::memcpy(rifx.data(), "RIFX", 4);
    const Case cases[] = {
        {"empty", {}, "no RIFF/WAVE header"},
        {"big-endian", rifx, "no RIFF/WAVE header"},
        {"no format", with([](Wav& w) { w.withFmt = false; }), "no format chunk"},
        {"no data", with([](Wav& w) { w.withData = false; }), "no data chunk"},
        {"short format", with([](Wav& w) { w.fmtSize = 12; }), "format chunk is cut short"},
        {"compressed", with([](Wav& w) { w.format = 2; }), "encoding 2"},
        {"no channels", with([](Wav& w) { w.channels = 0; }), "0 channels"},
        {"no rate", with([](Wav& w) { w.rate = 0; }), "sample rate 0"},
        {"odd bits", with([](Wav& w) { w.bits = 12; }), "12 bits"},
        {"wrong block", with([](Wav& w) { w.blockAlign = 3; }), "block size 3"},
        {"cut in its format", with([](Wav& w) {
             // Without data the format chunk is the last thing in the file, so the cut of 6 bytes
             // falls inside it and leaves 10 of its 16.
             w.withData = false;
             w.cutAtEnd = 6;
         }),
         "format chunk is cut short"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier file cannot satisfy the
        // checks.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWav(c.bytes, c.what), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("'") + c.what + "'")) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why)) << c.what;
    }
}

TEST(AudioClipWav, ATruncatedOrStreamedDataChunkKeepsWhatIsThere) {
    LogCapture log;
    Wav cut;
    // A stereo 16-bit frame takes 4 bytes, so 8000 of the 16000 data bytes go and 2000 frames
    // remain, 0.25 s. The header still claims the full size, which earns a warning but not a
    // refusal.
    cut.cutAtEnd = 2000 * 4;  // half the frames
    AudioClipPtr a = AudioClip::FromWav(cut.Build(), "cut");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->length(), 0.25f);
    Wav streamed;
    // A writer that does not know the length in advance may leave the largest possible size here.
    // The clip's length then comes from the bytes present, 0.5 s.
    streamed.dataSizeField = 0xFFFFFFFF;
    AudioClipPtr b = AudioClip::FromWav(streamed.Build(), "streamed");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->length(), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'cut'"));
}

TEST(AudioClipWav, LoadsByAssetPath) {
    LogCapture log;
    TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/Audio");
    Bytes good = Wav{}.Build();
    std::ofstream(dir.Path() + "/Audio/Click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), good.size());
    // The RIFF and WAVE tags are in place, so this gets past the header check and fails for want
    // of chunks.
    std::ofstream(dir.Path() + "/Audio/Broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
    AudioClipPtr clip = AudioClip::Load("Audio/Click");
    ASSERT_NE(clip, nullptr);
    // The clip is named by its asset path, without the .wav of the file.
    EXPECT_EQ(clip->name(), "Audio/Click");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Audio/Broken'"));
    EXPECT_EQ(AudioClip::Load("Audio/Missing"), nullptr);
    engine::Resources::SetRoot("");
}

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    // Taken from the engine above, so the declaration order matters here.
    engine::AudioSystem& audio = engine::AudioSystem::Of(engine);
    GameObject* go = GameObject::Create("Sounds");
    AudioSource* source = go->AddComponent<AudioSource>();

    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.125) engine.Tick(0.125);
    }
    // To be used while the silent backend is in place. Once another one is set, silentBackend()
    // returns null.
    engine::SilentAudioBackend& silent() { return *audio.silentBackend(); }
};

// Records the calls a desktop mixer would get.
class FakeMixer : public engine::AudioBackend {
public:
    std::vector<std::string> calls;
    engine::VoiceId Play(const AudioClipPtr& c, const engine::VoiceSettings&) override {
        calls.push_back("play " + c->name());
        // Voice numbers start at 1, which leaves 0 to mean no voice, as IsPlaying below treats it.
        return ++next;
    }
    void Stop(engine::VoiceId v) override { calls.push_back("stop " + std::to_string(v)); }
    void SetVolume(engine::VoiceId, float) override {}
    void SetPaused(engine::VoiceId, bool) override {}
    // A voice counts as playing even after its Stop, so a sound does not end by itself on this
    // mixer.
    bool IsPlaying(engine::VoiceId v) const override { return v != 0; }
    engine::VoiceId next = 0;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsPlayForTheirLengthInUnscaledTimeAndOverlap) {
    source->SetVolume(0.5f);
    engine::Time::SetTimeScale(0);  // a paused game still sounds
    source->PlayOneShot(Clip(0.5f, "click"), 0.8f);
    Run(0.25);
    // Overlaps the first by 0.25 s: click runs from 0 to 0.5 s and coin from 0.25 to 0.75 s.
    source->PlayOneShot(Clip(0.5f, "coin"));
    EXPECT_EQ(source->playingOneShots(), 2);
    EXPECT_TRUE(source->isPlaying());
    Run(0.25);
    EXPECT_EQ(source->playingOneShots(), 1) << "the first ended after its 0.5 s";
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(silent().Played().size(), 2u);
    const auto& first = silent().Played()[0];
    EXPECT_EQ(first.clip, "click");
    EXPECT_TRUE(first.settings.oneShot);
    // The source's volume times that of the shot: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(first.settings.volume, 0.4f);
    EXPECT_DOUBLE_EQ(silent().Played()[1].startTime, 0.25);
}

TEST_F(AudioSourceTest, TheMainClipKeepsTimeLoopsPausesAndStops) {
    source->SetClip(Clip(1, "music"));
    source->SetLoop(true);
    source->Play();
    Run(1.25);
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s into a clip of 1 s.
    EXPECT_FLOAT_EQ(source->time(), 0.25f) << "looped once";
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Run(0.5);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    // Resumes where it paused, and the 0.5 s spent paused do not count: 0.25 + 0.25 = 0.5.
    Run(0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();  // from the beginning again
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(silent().ActiveVoices(), 1u) << "the first run was stopped";
    source->PlayOneShot(Clip(5));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent().ActiveVoices(), 0u) << "Stop silences the one-shots too";

    source->SetLoop(false);
    source->SetPitch(2);
    source->Play();
    // The time is a position in the clip, so it runs at the pitch: 0.375 s * 2 = 0.75.
    Run(0.375);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    Run(0.125);
    EXPECT_FALSE(source->isPlaying()) << "a 1 s clip at pitch 2 lasts 0.5 s";
    // A clip that ran out goes back to its start instead of staying at its end.
    EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerReachPlayingVoices) {
    source->SetClip(Clip(10));
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Clip(10), 0.5f);
    // Voices are listed in the order they were started, the main clip before the one-shot.
    engine::VoiceId main = silent().Played()[0].voice, shot = silent().Played()[1].voice;
    engine::AudioListener::SetVolume(0.5f);
    // The listener's volume multiplies into voices already playing: 0.5 * 0.5 = 0.25 for the clip,
    // and 0.5 * 0.5 * 0.5 = 0.125 for the shot.
    EXPECT_FLOAT_EQ(silent().VolumeOf(main), 0.25f);
    EXPECT_FLOAT_EQ(silent().VolumeOf(shot), 0.125f);
    source->SetMute(true);
    EXPECT_EQ(silent().VolumeOf(main), 0.f);
    EXPECT_TRUE(source->isPlaying()) << "muted sounds keep playing";
    source->SetMute(false);
    // Volumes above 1 are held at 1, so the voice ends up at 1 * 0.5, the listener's share.
    source->SetVolume(7);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    EXPECT_FLOAT_EQ(silent().VolumeOf(main), 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
}

TEST_F(AudioSourceTest, HiddenOrDisabledSourcesStopAndRefuseToPlay) {
    LogCapture log;
    source->SetClip(Clip(10));
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent().ActiveVoices(), 0u);
    source->Play();
    source->PlayOneShot(Clip(1));
    // The one entry is from before the object was hidden, so the refused calls did not reach the
    // backend.
    EXPECT_EQ(silent().Played().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Play ignored"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayOneShot ignored"));
    go->SetActive(true);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip"));
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip, no sound, no fuss";

    source->SetClip(Clip(10));
    source->Play();
    // Destroying the object while its clip plays must end the voice too, or the sound would
    // outlive its source.
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(silent().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, CopiesKeepSettingsAndANewBackendTakesOver) {
    AudioClipPtr music = Clip(3, "music");
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->Play();
    // Copied while the original is playing. The copy shares the same clip and takes the settings,
    // but starts out silent.
    AudioSource* copy = GameObject::Instantiate(go)->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), music);
    EXPECT_TRUE(copy->loop());
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
    EXPECT_FALSE(copy->isPlaying());

    auto mixer = std::make_unique<FakeMixer>();
    // Kept because ownership moves to the audio system on the next line. The pointer is good for
    // as long as that system holds the mixer.
    FakeMixer* m = mixer.get();
    audio.SetBackend(std::move(mixer));
    EXPECT_EQ(audio.silentBackend(), nullptr);
    EXPECT_FALSE(source->isPlaying()) << "what played on the old backend is gone";
    source->PlayOneShot(Clip(1, "coin"));
    source->Stop();
    // The music is neither restarted on the new backend nor stopped there. The one stop is for
    // voice 1, the coin that this mixer started itself.
    EXPECT_EQ(m->calls, (std::vector<std::string>{"play coin", "stop 1"}));
}
