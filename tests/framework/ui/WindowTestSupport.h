#pragma once
// Headless window tests: the UI driver's engine, the framework's layout components, a preference
// store, an empty bus and a window manager built by the scene-setup helper on a "Game_Singleton" object.
#include <gtest/gtest.h>

#include <functional>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkComponents.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISceneSetup.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

namespace uitest {

inline std::string FixtureRoot(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/fixtures/framework/ui/" + name;
}

inline testsupport::UIDriver::Options Assets(std::string root) {
    testsupport::UIDriver::Options o;
    o.assetsRoot = std::move(root);
    return o;
}

// The shipped configuration preloads three windows of the game layers, and loading logs each
// one it cannot preload: a layout not made yet, or one whose window class this test binary does
// not register. Asserts those lines.
inline void ExpectUnmadePreloadsLogged(const UIManager& manager, const testsupport::LogCapture& log) {
    for (UIWindowType type :
         {UIWindowType::Sign_Page, UIWindowType::LastPlay_Page, UIWindowType::Settlement_Page}) {
        const UIWindowModel* model = manager.GetModel(type);
        if (!model) continue;
        if (engine::Resources::Exists(model->windowPath)) {
            auto layout = engine::Resources::LoadJson(model->windowPath);
            // Components of the window's own library, on the root or further down, that this
            // binary does not register are each logged.
            bool unknown = false;
            std::function<void(const nlohmann::ordered_json&, bool)> visit =
                [&](const nlohmann::ordered_json& node, bool root) {
                    if (node.contains("components") && node["components"].is_array())
                        for (const auto& c : node["components"])
                            if (c.contains("type") && c["type"].is_string() &&
                                !engine::ComponentRegistry::Has(c["type"].get<std::string>())) {
                                if (root) unknown = true;
                                EXPECT_TRUE(log.Contains(
                                    engine::LogLevel::Error,
                                    "unknown component type '" + c["type"].get<std::string>() + "'"));
                            }
                    if (node.contains("children") && node["children"].is_array())
                        for (const auto& child : node["children"]) visit(child, false);
                };
            if (layout) visit(*layout, true);
            if (unknown) {
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                         "the layout \"" + model->windowPath + "\" of " + ToString(type) +
                                             " has no window component on its root"));
            }
            continue;
        }
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "Layout '" + model->windowPath + "' could not be loaded"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the layout \"" + model->windowPath + "\" of " +
                                                              ToString(type) +
                                                              " cannot be loaded; it is not preloaded"));
    }
}

class WindowEnv {
public:
    // The game's own assets unless a root is given.
    explicit WindowEnv(std::string assetsRoot = "") : WindowEnv(Assets(std::move(assetsRoot))) {}
    explicit WindowEnv(testsupport::UIDriver::Options options) : ui(options) {
        fwtest::ClearBus();
        RegisterFrameworkComponents();
        engine::PlayerPrefs::Bind(store.get());
        m_savedLanguage = LanguagesController::SystemLanguage();
        LanguagesController::SystemLanguage() = [] { return std::string("English"); };
        singleton = engine::GameObject::Create("Game_Singleton");
        manager = UISceneSetup::Build(singleton);
    }
    ~WindowEnv() {
        // The log explains most failures of a window test.
        if (::testing::Test::HasFailure())
            for (const auto& line : log.Lines()) std::cerr << "  log: " << line.text << "\n";
        fwtest::ClearBus();
        LanguagesController::SystemLanguage() = m_savedLanguage;
        engine::PlayerPrefs::Bind(nullptr);
    }

    // Loads the models and preloads, answering OnInitedWindows, and ticks until it came.
    int LoadAndWait(int maxFrames = 30) {
        auto heard = std::make_shared<int>(0);
        Messenger<>::AddListener(MessageDefines::OnInitedWindows,
                                 Messenger<>::Callback::Bind([heard] { ++*heard; }));
        manager->Load();
        for (int i = 0; i < maxFrames && *heard == 0; ++i) ui.Frame();
        // Also on a copy of the shipped assets: their preloads may hold classes this binary lacks.
        ExpectUnmadePreloadsLogged(*manager, log);
        return *heard;
    }

    // The driver path of a window's child: "Game_Singleton/UICanvas/<layer root>/<type>/<child>".
    std::string PathOf(UIWindowType type, const std::string& child = "") const {
        BaseUIWindow* w = manager->FindWindow(type);
        std::string path = w ? Path(w->gameObject()) : ToString(type);
        return child.empty() ? path : path + "/" + child;
    }
    static std::string Path(const engine::GameObject* go) {
        std::string path = go->name();
        for (const engine::GameObject* p = go->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    // The sorting order of the window's root canvas.
    int DepthOf(UIWindowType type) const {
        BaseUIWindow* w = manager->FindWindow(type);
        auto* c = w ? w->GetComponent<engine::Canvas>() : nullptr;
        return c ? c->sortingOrder() : -1;
    }

    testsupport::LogCapture log;
    testsupport::UIDriver ui;
    testsupport::TempDir prefsDir;
    std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::PrefStore>(prefsDir.Path());
    engine::GameObject* singleton = nullptr;
    UIManager* manager = nullptr;

private:
    std::function<std::string()> m_savedLanguage;
};

}  // namespace uitest
