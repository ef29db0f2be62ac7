/*
 * Builds the scene side of the window system and wires it into the manager. Build finds or adds
 * the manager on the host, then CreateWindowRoots finds or makes the canvas and its roots and
 * stores them in the manager's public fields. Everything is looked up by name first, so a second
 * call with the same parent reuses what is there.
 */
#include "framework/ui/UISceneSetup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/resources/SceneAutoChange.h"
#include "framework/ui/UIManager.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Anchors at opposite corners with a zero size delta make the rectangle equal to its parent's:
// under a 1080 x 1920 parent it is 1080 x 1920, and it follows later size changes.
RectTransform* Stretch(GameObject* go) {
    auto* rt = go->GetOrAddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// A child found by name is returned as it stands; only a new one is stretched.
GameObject* Child(GameObject* parent, const char* name) {
    if (GameObject* found = parent->FindChild(name)) return found;
    GameObject* go = GameObject::Create(name, parent);
    Stretch(go);
    return go;
}

}  // namespace

UIManager* UISceneSetup::Build(GameObject* host) {
    if (!host) host = GameObject::Create("UIManager");
    UIManager* manager = host->GetOrAddComponent<UIManager>();
    CreateWindowRoots(*manager, host);
    return manager;
}

// With a null parent there is nothing to search, so each such call makes another canvas.
GameObject* UISceneSetup::CreateWindowRoots(UIManager& manager, GameObject* parent) {
    GameObject* canvasGo = parent ? parent->FindChild(CANVAS_NAME) : nullptr;
    if (!canvasGo) {
        canvasGo = GameObject::Create(CANVAS_NAME, parent);
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight});
        // 0 matches the width alone: a screen 540 wide scales by 540 / 1080 = 0.5, whatever its
        // height.
        scaler->SetMatchWidthOrHeight(0);
        canvasGo->AddComponent<SceneAutoChange>();
    }
    manager.canvas = canvasGo->GetComponent<engine::Canvas>();
    manager._autoChange = canvasGo->GetComponent<SceneAutoChange>();
    // The order of these five calls sets the sibling order of new roots, and so which layer draws
    // over another on a tie.
    manager._ALWAYS_LAST_WINDOW_ROOT = Child(canvasGo, ALWAYS_LAST_ROOT);
    manager._NORMAL_WINDOW_ROOT = Child(canvasGo, NORMAL_ROOT);
    manager._ALWAYS_FRONT_WINDOW_ROOT = Child(canvasGo, ALWAYS_FRONT_ROOT);
    manager._POPUP_WINDOW_ROOT = Child(canvasGo, POPUP_ROOT);
    manager._Window_Cached_Root = Child(canvasGo, CACHED_ROOT);
    return canvasGo;
}
