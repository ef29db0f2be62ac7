#pragma once
// The scene objects the window manager stands on: one UI canvas (1080 x 1920 reference, matched
// by width, with the screen fitting) holding the four layer roots and the cache root, all stretched over the
// screen. Children draw in hierarchy order where sorting orders tie, so the layers are made back to front:
// always-last, normal, always-front, pop-up; the cache root holds hidden windows.
//
//   GameObject* singleton = GameObject::Create("Game_Singleton");
//   UIManager* ui = UISceneSetup::Build(singleton);
#include "engine/core/GameObject.h"

class UIManager;

class UISceneSetup {
public:
    static constexpr const char* CANVAS_NAME = "UICanvas";
    static constexpr const char* ALWAYS_LAST_ROOT = "AlwaysLastWindowRoot";
    static constexpr const char* NORMAL_ROOT = "NormalWindowRoot";
    static constexpr const char* ALWAYS_FRONT_ROOT = "AlwaysFrontWindowRoot";
    static constexpr const char* POPUP_ROOT = "PopUpWindowRoot";
    static constexpr const char* CACHED_ROOT = "WindowCachedRoot";

    // Adds the window manager to `host` (or the active scene's object "UIManager" when null)
    // and makes its canvas and roots under it.
    static UIManager* Build(engine::GameObject* host);
    // Makes the canvas and roots under `parent` and hands them to `manager`. An existing canvas
    // of that name under `parent` is reused, with any root it lacks made.
    static engine::GameObject* CreateWindowRoots(UIManager& manager, engine::GameObject* parent);
};
