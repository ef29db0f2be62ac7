/*
 * Checks how a window shifts the sorting orders of everything drawn inside it, how it closes and
 * which canvas scale its manager reports. Orders are recorded when the window component is added,
 * and each new depth is added to those recorded values. The first test builds its window by hand,
 * while the others go through the window manager with a loaded layout or a chosen screen size.
 */
#include "framework/ui/BaseUIWindow.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIWindowModel.h"
#include "tests/framework/ui/WindowTestSupport.h"

namespace {

using engine::Canvas;
using engine::GameObject;

// A window made in code: its own canvas at 0, a nested one at 5, an inactive effect canvas at
// 29990, a particle renderer at 3 and a trail at 2.
struct CodeWindow {
    CodeWindow() {
        root = GameObject::Create("Window");
        root->AddComponent<Canvas>()->SetSortingOrder(0);
        GameObject* inner = GameObject::Create("Inner", root);
        inner->AddComponent<Canvas>()->SetSortingOrder(5);
        GameObject* effect = GameObject::Create("Effect", inner);
        effect->AddComponent<Canvas>()->SetSortingOrder(29990);
        effect->SetActive(false);
        GameObject::Create("Sparks", root)->AddComponent<engine::ParticleSystem>()->renderer().sortingOrder =
            3;
        GameObject::Create("Trail", root)->AddComponent<engine::TrailRenderer>()->SetSortingOrder(2);
        // Added last, since the orders are recorded at this point and the whole tree has to exist
        // by then.
        window = root->AddComponent<BaseUIWindow>();
    }
    // Lists the current orders as canvases, then particles, then trails; the expected vectors
    // below depend on this sequence.
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (auto& c : window->canvass) out.push_back(c->sortingOrder());
        for (auto& p : window->particlerenderers) out.push_back(p->renderer().sortingOrder);
        for (auto& t : window->trails) out.push_back(t->sortingOrder());
        return out;
    }
    GameObject* root;
    BaseUIWindow* window;
};

TEST(BaseUIWindowTest, DepthsStartFromTheRecordedOrdersAndAreCapped) {
    uitest::WindowEnv env;
    CodeWindow w;
    // The inactive effect canvas is recorded as well.
    EXPECT_EQ(w.window->canvasLayers, (std::vector<int>{0, 5, 29990}));
    EXPECT_EQ(w.window->particleLayers, (std::vector<int>{3}));
    EXPECT_EQ(w.window->trailLayers, (std::vector<int>{2}));

    w.window->SetWindowDepth(40);
    // Depth plus recorded order: 40 + 0, 40 + 5, 40 + 3 and 40 + 2. The effect canvas would reach
    // 30030 and is held at 29999.
    EXPECT_EQ(w.Orders(), (std::vector<int>{40, 45, 29999, 43, 42}));
    w.window->SetWindowDepth(50);  // from the layout's orders, not the current ones
    EXPECT_EQ(w.Orders(), (std::vector<int>{50, 55, 29999, 53, 52}));
    w.window->SetWindowDepth(10);
    EXPECT_EQ(w.Orders(), (std::vector<int>{10, 15, 29999, 13, 12}));

    // Recording again keeps the first orders in front.
    w.window->RecordLayers();
    // The current canvas orders are 10 and 15 here. Adding 20 to those would give 30 and 35, so 20
    // and 25 show that the first recording still counts.
    w.window->SetWindowDepth(20);
    EXPECT_EQ(w.Orders(), (std::vector<int>{20, 25, 29999, 23, 22}));
}

TEST(BaseUIWindowTest, ClosingWithAnimationIsImmediateWithoutAnAnimator) {
    uitest::WindowEnv env;
    env.LoadAndWait();
    BaseUIWindow* sure = env.manager->ShowWindow(UIWindowType::Sure_Page);  // its layout has no animator
    ASSERT_NE(sure, nullptr);
    ASSERT_EQ(sure->_yemianAnimator.Get(), nullptr);
    // No frame runs before the check, so the close must finish within the call.
    sure->CloseWithAnimation();
    EXPECT_FALSE(env.manager->GetWindowIsOpen(UIWindowType::Sure_Page));
}

TEST(BaseUIWindowTest, TheCanvasScaleRatioComesFromTheScreenFitting) {
    testsupport::UIDriver::Options o;
    o.screenWidth = 1080;
    o.screenHeight = 2160;
    uitest::WindowEnv env(o);
    EXPECT_FLOAT_EQ(env.manager->GetCanvasChangeScale(), 1);  // measured when it starts
    env.ui.Frame();
    // 0.5 / 0.5625 is about 0.889, the screen's aspect over that of a 1080 by 1920 layout.
    EXPECT_NEAR(env.manager->GetCanvasChangeScale(), (1080.0 / 2160.0) / (1080.0 / 1920.0), 1e-5);
}

}  // namespace
