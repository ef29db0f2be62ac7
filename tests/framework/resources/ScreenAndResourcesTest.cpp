/*
 * Checks how a canvas is fitted to the screen, how resources are loaded by name and how sprite
 * atlases are served from bundles. The fitting tests run a frame and then read the measured ratio
 * back from the component and its scaler. The lookup tests pair each null result with the message
 * it logs. The atlas tests go in through the manager's own request callback and through the
 * engine's sprite lookup, counting loaded bundles to tell a fresh load from a reused one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/resources/SceneAutoChange.h"
#include "framework/resources/TarvolenSpriteAtlasManager.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/support/ui/UIDriver.h"

namespace {

// Builds driver options that differ from the defaults only in screen size, so a test can pick its
// aspect ratio.
testsupport::UIDriver::Options Screen(int w, int h) {
    testsupport::UIDriver::Options o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

TEST(SceneAutoChangeTest, MatchesWidthAndKeepsTheAspectRatio) {
    testsupport::UIDriver ui(Screen(1080, 2160));
    auto* scaler = ui.canvas()->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    scaler->SetReferenceResolution({720, 1280});
    // Starts at 1 so that the 0 read after the frame can only come from the fitting component.
    scaler->SetMatchWidthOrHeight(1);
    auto* fit = ui.canvas()->AddComponent<SceneAutoChange>();
    EXPECT_FLOAT_EQ(fit->GetChangeScale(), 1);
    ui.Frame();
    // Screen aspect over reference aspect: 1080/2160 = 0.5 and 720/1280 = 0.5625, giving about
    // 0.889. Before the first frame the ratio still reads 1.
    EXPECT_FLOAT_EQ(fit->GetChangeScale(), (1080.f / 2160.f) / (720.f / 1280.f));
    EXPECT_NEAR(fit->GetChangeScale(), 0.89f, 0.005f);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
    EXPECT_EQ(scaler->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);

    // Measured once: a later screen change is not followed.
    engine::Screen::SetResolution(1080, 1920);
    // The new screen has aspect 0.5625, equal to the reference, so measuring again would give 1
    // instead of the 0.889 kept here.
    ui.Frame();
    EXPECT_NEAR(fit->GetChangeScale(), 0.889f, 0.001f);
}

TEST(SceneAutoChangeTest, WithoutAScalerTheRatioStaysOne) {
    testsupport::UIDriver ui(Screen(1080, 2160));
    auto* fit = ui.Add("NoScaler")->AddComponent<SceneAutoChange>();
    ui.Frame();
    EXPECT_FLOAT_EQ(fit->GetChangeScale(), 1);
}

TEST(ResourceUtilsTest, LoadsFromTheFixedFoldersAndMissingIsNull) {
    testsupport::UIDriver ui;
    auto controller = ResourceUtils::GetAnimatorController("Button/Button");
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->FindState("OnPointerDown"));
    EXPECT_TRUE(controller->FindState("OnPointerUp"));
    // Capturing starts after the successful load, so the messages matched below come from the
    // failed lookups.
    testsupport::LogCapture log;
    EXPECT_FALSE(ResourceUtils::GetAnimatorController("No/Such"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource not found: 'Animator/No/Such'"));
    EXPECT_FALSE(ResourceUtils::GetSprite("No/Such"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprite 'Sprites/No/Such' not found"));
    EXPECT_EQ(ResourceUtils::GetPrefab("No_Such"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layout 'Prefab/No_Such' could not be loaded"));
    EXPECT_EQ(ResourceUtils::GetButton("No_Such"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layout 'Button/No_Such' could not be loaded"));
}

TEST(SpriteAtlasManagerTest, AnswersTheTwoTagsFromTheirBundles) {
    fwtest::EngineFixture fx;
    auto* atlases = TarvolenSpriteAtlasManager::Instance();
    std::shared_ptr<const SpriteAtlas> got;
    int calls = 0;
    auto keep = [&](std::shared_ptr<const SpriteAtlas> a) {
        ++calls;
        got = std::move(a);
    };

    for (const char* tag : {"Sprite Atlas 1", "Sprite Atlas 2"}) {
        // The result is checked straight after the call with no frame in between, so the callback
        // has to run inside RequestAtlas.
        atlases->RequestAtlas(std::string(tag), keep);
        ASSERT_TRUE(got) << tag;
        EXPECT_EQ(got->name(), tag);
    }
    // The loop leaves the second atlas in got, so this sprite is looked up in "Sprite Atlas 2".
    EXPECT_TRUE(got->GetSprite("icon_gold"));
    EXPECT_EQ(atlases->loadedBundleCount(), 2u);
    atlases->RequestAtlas(std::string("Sprite Atlas 1"), keep);
    EXPECT_EQ(atlases->loadedBundleCount(), 2u) << "a bundle is read once";

    for (const std::optional<std::string>& tag :
         {std::optional<std::string>{}, std::optional<std::string>{"Sprite Atlas 3"},
          std::optional<std::string>{""}, std::optional<std::string>{"sprite atlas 1"}}) {
        // A non-null placeholder makes the null check meaningful: it passes only if the callback
        // ran and handed over null.
        got = std::make_shared<const SpriteAtlas>("stale");
        atlases->RequestAtlas(tag, keep);
        EXPECT_FALSE(got) << (tag ? *tag : "(null)");
    }
    EXPECT_EQ(atlases->loadedBundleCount(), 2u) << "other tags load no bundle";
    // Two first requests, one repeat and four refused tags make 2 + 1 + 4 = 7, so a refused tag is
    // answered too.
    EXPECT_EQ(calls, 7);
}

TEST(SpriteAtlasManagerTest, AnswersTheEnginesRequestsOnlyWhileEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        bool bound;
    };
    for (const Case& c : {Case{"enabled", true, true}, Case{"disabled", false, false}}) {
        fwtest::EngineFixture fx;  // a fresh engine binds afresh
        auto* atlases = TarvolenSpriteAtlasManager::Instance();
        atlases->SetEnabled(c.enabled);
        testsupport::LogCapture log;
        // Here the engine itself asks for the atlas. Only an enabled manager answers, which loads
        // one bundle and yields the sprite; otherwise the lookup gives null and logs the warning.
        engine::SpritePtr star = engine::Sprites::FromAtlas("Sprite Atlas 1", "icon_star");
        EXPECT_EQ(star != nullptr, c.bound) << c.name;
        EXPECT_EQ(atlases->loadedBundleCount(), c.bound ? 1u : 0u) << c.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Sprite atlas 'Sprite Atlas 1' is not bound"),
                  !c.bound)
            << c.name;
        // Bound or not, an atlas no bundle holds is refused.
        EXPECT_EQ(engine::Sprites::FromAtlas("Sprite Atlas 3", "icon_star"), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprite atlas 'Sprite Atlas 3' is not bound"))
            << c.name;
    }
}

}  // namespace
