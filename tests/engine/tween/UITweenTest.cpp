/*
 * Runs the tweens for UI components: position and size of a rectangle, image fill and colour, and
 * the alpha of texts, images and canvas groups. Each is sampled halfway and then at its end or
 * after being killed. The fixture adds the RectTransform, and the tests add the components they
 * animate to the same panel or to a child.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector2;

namespace {

class UITweenTest : public ::testing::Test {
protected:
    // Comes first because the members below create an object and a component while the fixture is
    // being built.
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    GameObject* go = GameObject::Create("Panel");
    engine::RectTransform* rect = go->AddComponent<engine::RectTransform>();

    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.125) engine.Tick(0.125);
    }
};

}  // namespace

TEST_F(UITweenTest, RectanglesGraphicsFillsAndGroupsAnimate) {
    auto* image = go->AddComponent<engine::Image>();
    GameObject* label = GameObject::Create("Label", go);
    label->AddComponent<engine::RectTransform>();
    auto* text = label->AddComponent<engine::Text>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    image->SetFillAmount(0);
    text->SetColor({1, 1, 1, 1});

    // Six tweens overlap, two on the rectangle and two on the image, and each must change its own
    // property alone.
    Tween::AnchorPos(*rect, {200, -100}, 1).SetEase(Ease::Linear);
    Tween::SizeDelta(*rect, {300, 50}, 1).SetEase(Ease::Linear);
    Tween::FillAmount(*image, 1, 1).SetEase(Ease::Linear);
    Tween::ToColor(*image, {0, 0, 0, 0.5f}, 1).SetEase(Ease::Linear);
    Tween::Fade(*text, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(*group, 0.2f, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, -50));
    // Halfway from 100 x 100, a size the test never sets: (100 + 300) / 2 and (100 + 50) / 2. The
    // image colour and group alpha likewise start from defaults, white and 1.
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 75));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 0.75f));
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
    EXPECT_EQ(text->color().r, 1.f) << "a fade leaves the colour";
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
    Run(0.5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(200, -100));
    EXPECT_EQ(group->alpha(), 0.2f);
}

// The toast: every graphic shown at once, then faded out over 2 s of unscaled time.
TEST_F(UITweenTest, AnUnscaledFadeRunsThroughAPausedGameAndDiesWithItsGraphic) {
    auto* image = go->AddComponent<engine::Image>();
    Tween fade = Tween::Fade(*image, 0, 2).SetUpdate(true).SetEase(Ease::Linear);
    engine::Time::SetTimeScale(0);
    // Half of the 2 s fade, though the time scale is 0.
    Run(1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    // The first fade is only half done, so it still counts; it must go before the second takes
    // over the same alpha.
    EXPECT_EQ(Tween::KillAll(image), 1);
    image->SetAlpha(1);
    Tween again = Tween::Fade(*image, 0, 2).SetUpdate(true);
    // Destroys the component alone and leaves its object, which has to be enough to end the fade.
    GameObject::DestroyImmediate(image);
    Run(0.25);
    EXPECT_FALSE(again.IsActive());
    EXPECT_FALSE(fade.IsActive());
}
