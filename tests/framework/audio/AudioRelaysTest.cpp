/*
 * Exercises two components that tie game objects to sound: AudioItem, which plays the AudioSource
 * on its own object, and OnAniPlayAudio, which holds a callback that an animation event sets off
 * by method name. Each test creates an EngineFixture before it makes objects and moves the clock
 * with AdvanceTo, so playback positions and event counts come out exact.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioItem.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/OnAniPlayAudio.h"
#include "tests/framework/FrameworkTest.h"

namespace {

TEST(AudioItemTest, PlaysItsOwnSourceWhateverTheEffectsSwitch) {
    fwtest::EngineFixture fx;
    fwtest::ClearBus();
    AudioManager::Instance()->SwitchVoice();  // effects off
    engine::GameObject* go = engine::GameObject::Create("Chest");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load("Audio/OpenBox"));
    auto* item = go->AddComponent<AudioItem>();
    item->audioType = AudioType::OpenBox;
    EXPECT_EQ(item->GetAudioSource(), source);
    EXPECT_EQ(item->GetAudioType(), AudioType::OpenBox);

    item->Play();
    EXPECT_TRUE(source->isPlaying());
    // Moves playback off zero, so that a time of 0 after the second Play can only come from a
    // restart.
    fx.AdvanceTo(0.25);
    item->Play();
    EXPECT_FLOAT_EQ(source->time(), 0) << "from the start";

    // A copy plays its own source, not the original's.
    source->Stop();
    engine::GameObject* copy = engine::GameObject::Instantiate(go);
    copy->GetComponent<AudioItem>()->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(copy->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST(OnAniPlayAudioTest, TheAnimationEventRunsTheActionOnce) {
    fwtest::EngineFixture fx;
    engine::GameObject* go = engine::GameObject::Create("Chest");
    auto* relay = go->AddComponent<OnAniPlayAudio>();
    int played = 0;
    relay->action = [&] { ++played; };
    relay->ToPlayAudio();
    relay->ToPlayAudio();
    // ToPlayAudio leaves the action empty after running it, so the second call finds nothing to
    // run.
    EXPECT_EQ(played, 1);

    relay->action = [&] { ++played; };
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::FromJson(
        nlohmann::ordered_json::parse(
            R"({"states": [{"name": "Open", "length": 1, "loop": true, "events": [{"name": "ToPlayAudio", "time": 0.5}]}]})"),
        "test"));
    // The clip lasts one second and loops with the event at 0.5, so by 2.75 it has come up at 0.5,
    // 1.5 and 2.5.
    fx.AdvanceTo(2.75);  // the event fires in every cycle; the action only the first time
    EXPECT_EQ(played, 2);
    EXPECT_FALSE(relay->action);
}

}  // namespace
