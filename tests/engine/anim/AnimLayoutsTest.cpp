/*
 * Builds a tree of objects from a JSON layout holding animators, a particle system and a trail,
 * copies it, and checks the copy. A setting therefore has to survive two steps, Layouts::Build and
 * GameObject::Instantiate, before a check sees it. The component types are registered and the
 * controller file is written before the build, which refers to both by name. Mistakes planted in
 * the layout are expected in the log while the parts around them still load.
 */
#include "engine/anim/AnimLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layouts.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using testsupport::LogCapture;
using testsupport::TempDir;

TEST(AnimLayouts, LayoutsCarryAnimatorsParticlesAndTrailsIntoTheirCopies) {
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/Animator");
    std::ofstream(dir.Path() + "/Animator/Chest.json")
        << R"({"states": [{"name": "xiangzi3", "length": 1, "events": [{"name": "OnEnd", "time": 1}]}]})";
    engine::RegisterAnimComponents();
    engine::RegisterAnimComponents();  // a second call changes nothing
    EXPECT_TRUE(engine::ComponentRegistry::Has("ParticleSystem"));

    // Listens from before the build, since the warning and the error checked further down are
    // raised while the layout is turned into objects.
    LogCapture log;
    auto layout = nlohmann::ordered_json::parse(R"({
      "name": "Settlement",
      "components": [{"type": "Animator", "controller": "Animator/Chest", "speed": 2}],
      "children": [
        {"name": "lizi", "active": false, "components": [{"type": "ParticleSystem", "duration": 1.5, "loop": false,
          "startLifetime": 0.5, "startSpeed": [10, 20], "startColor": "#FF000080", "sortingOrder": 12, "randomSeed": 9,
          "emission": {"rateOverTime": 0, "burstCount": 30, "colour": 1}}]},
        {"name": "tuowei", "components": [{"type": "TrailRenderer", "time": 0.3, "widthMultiplier": 0.5, "emitting": false}]},
        {"name": "broken", "components": [{"type": "Animator", "controller": "Animator/Missing"}]}
      ]})");
    GameObject* asset = engine::Layouts::Build(layout, "settlement");
    ASSERT_NE(asset, nullptr);
    GameObject* go = GameObject::Instantiate(asset);
    auto* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "xiangzi3");
    EXPECT_FLOAT_EQ(animator->speed(), 2.f);

    auto* ps = go->Find("lizi")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main().duration, 1.5f);
    EXPECT_FALSE(ps->main().loop);
    EXPECT_EQ(ps->main().startSpeed.mode, engine::MinMaxValue::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->main().startSpeed.constantMax, 20.f);
    // The last two digits of the colour are its alpha: 0x80 is 128, and 128 / 255 is about 0.5.
    EXPECT_EQ(ps->main().startColor, engine::Color(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(ps->emission().burstCount, 30);
    EXPECT_EQ(ps->emission().rateOverTime, 0.f);
    EXPECT_EQ(ps->renderer().sortingOrder, 12);
    EXPECT_EQ(ps->randomSeed(), 9u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown property 'colour'"));
    go->Find("lizi")->SetActive(true);  // shown: plays on awake
    engine.Tick(0.125);
    // The rate is 0, so the dots come from the burst alone. They live 0.5 s, so after 0.125 s the
    // 30 are still there.
    EXPECT_EQ(ps->particleCount(), 30);

    auto* trail = go->Find("tuowei")->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time(), 0.3f);
    EXPECT_FLOAT_EQ(trail->widthMultiplier(), 0.5f);
    EXPECT_FALSE(trail->emitting());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animator/Missing"));

    // Methods are looked up by type name and method name, and the result is called with the
    // component itself.
    const auto* play = engine::ComponentRegistry::FindMethod("ParticleSystem", "Stop");
    ASSERT_NE(play, nullptr);
    (*play)(*ps);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 30) << "a layout's Stop keeps the live dots";
    // The root is static and would otherwise still point at this test's temporary folder
    // afterwards.
    engine::Resources::SetRoot("");
}
