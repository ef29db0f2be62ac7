// The hint button under the UI driver: the count it shows, the hint it asks for and the shop
// at 0, also after being hidden.
#include "framework/widgets/TipItemController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkComponents.h"
#include "framework/audio/AudioManager.h"
#include "tests/framework/ui/WindowTestSupport.h"

namespace {

using engine::LogLevel;

// The numText entry names the child that shows the count. That child takes no raycasts, so a tap
// on the middle of the button is not caught by the text.
const char* kButton = R"({
  "name": "TipButton", "rect": { "size": [200, 200] },
  "components": [ { "type": "Image", "sprite": "Sprites/Common/button_blue" }, { "type": "Button" },
                  { "type": "TipItemController", "tipButton": "", "numText": "Num" } ],
  "children": [ { "name": "Num", "components": [ { "type": "Text", "text": "", "raycastTarget": false } ] } ]
})";

class TipItemControllerTest : public ::testing::Test {
protected:
    TipItemControllerTest() {
        // The component types must be registered before Make builds the layout, which refers to
        // them by name.
        RegisterFrameworkComponents();
        env.LoadAndWait();
        AudioManager::Instance()->LoadAudio();
        // The source reads held at the moment it is called, so a test can change the count after
        // the button has been made.
        TipItemController::SetItemCountSource([this] { return held; });
        Messenger<>::AddListener(MessageDefines::OnUseTipItem,
                                 Messenger<>::Callback::Bind([this] { ++hints; }));
    }
    // The source is static and its lambda holds this fixture's pointer, so it must be cleared
    // before the fixture is gone.
    ~TipItemControllerTest() override { TipItemController::SetItemCountSource(nullptr); }

    engine::GameObject* Make() {
        tpl = engine::Layouts::Build(nlohmann::ordered_json::parse(kButton), "test/TipButton");
        EXPECT_NE(tpl, nullptr);
        return engine::GameObject::Instantiate(tpl, env.ui.canvas());
    }
    std::string Shown() { return env.ui.TextOf("TipButton(Clone)/Num"); }
    bool Press() { return env.ui.Tap("TipButton(Clone)"); }
    // Counts the plays of the click clip so far, which add up over a test; a test with several
    // presses has to compare before and after. If the clip is not found the result is also 0.
    int Clicks() {
        auto clip = AudioManager::Instance()->GetAudioClip(AudioType::ClikcButton);
        int n = 0;
        for (const auto& r : engine::AudioSystem::Of(env.ui.engine()).silentBackend()->Played())
            if (clip && r.clip == clip->name()) ++n;
        return n;
    }

    uitest::WindowEnv env;
    engine::GameObject* tpl = nullptr;
    int held = 0;
    int hints = 0;
};

TEST_F(TipItemControllerTest, WithItemsAPressAsksForOneHintWithoutASound) {
    held = 3;
    Make();
    EXPECT_EQ(Shown(), "3 x");
    EXPECT_TRUE(Press());
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(env.manager->GetWindowIsOpen(UIWindowType::Mall_Page));
}

TEST_F(TipItemControllerTest, AtZeroOrBelowItShowsBuyAndAPressAsksForTheShop) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        held = count;
        auto* button = Make();
        LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
        // Sent after the language change, so the button writes its text again in the new language.
        Messenger<int>::Broadcast(MessageDefines::RefreshItem, count);
        EXPECT_EQ(Shown(), "购买");
        const int clicks = Clicks();
        // Cleared so that the error expected below has to come from this press and not from the
        // previous round.
        env.log.Clear();
        EXPECT_TRUE(Press());
        EXPECT_EQ(hints, 0);
        EXPECT_EQ(Clicks(), clicks + 1);
        // The shop has no layout yet: the window manager says so, as it does for any such type.
        EXPECT_TRUE(env.log.Contains(LogLevel::Error, "Mall_Page"));
        // Both rounds find the button by the same path, so the first one must be gone at once,
        // before the second is made.
        engine::GameObject::DestroyImmediate(button);
    }
}

TEST_F(TipItemControllerTest, ItFollowsTheWalletAlsoWhileHidden) {
    held = 1;
    auto* button = Make();
    EXPECT_TRUE(Press());
    EXPECT_EQ(hints, 1);
    // The board spends the item; the wallet tells everyone.
    held = 0;
    // The press alone does not lower the count here; the button shows Buy only after this message.
    Messenger<int>::Broadcast(MessageDefines::RefreshItem, 0);
    EXPECT_EQ(Shown(), "Buy");

    button->SetActive(false);
    held = 4;
    Messenger<int>::Broadcast(MessageDefines::RefreshItem, 4);
    // The text has changed although the object is inactive, so the button's subscription has to
    // survive being disabled.
    EXPECT_EQ(button->Find("Num")->GetComponent<engine::Text>()->text(), "4 x");
    button->SetActive(true);
    EXPECT_EQ(Shown(), "4 x");
    EXPECT_TRUE(Press());
    EXPECT_EQ(hints, 2);
}

TEST_F(TipItemControllerTest, WithoutAWalletTheCountReadsZeroWithALine) {
    // Removes the source that the constructor installed. This has to happen before Make, so that
    // the button starts without one.
    TipItemController::SetItemCountSource(nullptr);
    Make();
    EXPECT_TRUE(env.log.Contains(LogLevel::Error, "no hint wallet is installed"));
    EXPECT_EQ(Shown(), "Buy");
}

TEST_F(TipItemControllerTest, ADestroyedButtonLeavesTheBus) {
    auto* button = Make();
    engine::GameObject::DestroyImmediate(button);
    // A listener that stayed behind would be called on a destroyed component at the next
    // broadcast. The check also relies on no one else listening for this message.
    EXPECT_FALSE(Messenger<int>::CheckListener(MessageDefines::RefreshItem));
}

}  // namespace
