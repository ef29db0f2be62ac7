/*
 * Builds a layout with two sound sources from JSON, copies it and checks the clip, volume and mute
 * setting on the copy. The sound file is generated in a temporary folder, so the length of the
 * loaded clip is known exactly. The test then starts a source through the component registry, by
 * method name, and reads from the silent backend what was played.
 */
#include "engine/audio/AudioLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layouts.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// 0.25 s of 8-bit mono silence at 8 kHz.
std::string TinyWav() {
    // WAV numbers are stored low byte first, whatever the machine's own order is.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 8-bit WAV samples are unsigned, so silence is the middle value 0x80 and not 0. At 8000
    // samples a second, 2000 of them last 0.25 s.
    std::string data(2000, '\x80');
    // The fields are format (1 is PCM), channels, sample rate, bytes a second, bytes per frame and
    // bits per sample.
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8);
    std::string body = "WAVE" + fmt + "data" + u32(data.size()) + data;
    // The size counts what follows it, including the "WAVE" tag but not "RIFF" or the size itself.
    return "RIFF" + u32(body.size()) + body;
}

}  // namespace

TEST(AudioLayouts, LayoutsCarrySoundSourcesAndTheirEvents) {
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/Audio");
    std::ofstream(dir.Path() + "/Audio/OpenBox.wav", std::ios::binary) << TinyWav();
    engine::RegisterAudioComponents();

    LogCapture log;
    auto layout = nlohmann::ordered_json::parse(R"({
      "name": "Chest",
      "components": [{"type": "AudioSource", "clip": "Audio/OpenBox", "volume": 0.5, "loop": false, "pitch": 1}],
      "children": [{"name": "mute", "components": [{"type": "AudioSource", "clip": "Audio/Nothing", "mute": true}]}]
    })");
    GameObject* go = GameObject::Instantiate(engine::Layouts::Build(layout, "chest"));
    auto* source = go->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    auto* muted = go->Find("mute")->GetComponent<engine::AudioSource>();
    // A missing sound leaves the source without a clip, but the source is still created and its
    // other properties still apply.
    EXPECT_EQ(muted->clip(), nullptr);
    EXPECT_TRUE(muted->mute());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio/Nothing"));

    const auto* play = engine::ComponentRegistry::FindMethod("AudioSource", "Play");
    ASSERT_NE(play, nullptr);
    (*play)(*source);  // as an animation or button event of the layout would
    EXPECT_TRUE(source->isPlaying());
    auto* silent = engine::AudioSystem::Of(engine).silentBackend();
    // The one entry also shows that neither building nor copying the layout started a sound.
    ASSERT_EQ(silent->Played().size(), 1u);
    EXPECT_EQ(silent->Played()[0].clip, "Audio/OpenBox");
    engine::Resources::SetRoot("");
}
