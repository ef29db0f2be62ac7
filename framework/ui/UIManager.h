#pragma once
// Owns every window. Windows are addressed by UIWindowType only: the manager reads one model per
// type from "Config/UIWindowConfig", makes each window once from its layout, parks it hidden
// under the cache root and reuses it for every later show. A shown window goes under the root of
// its style's layer and gets a depth: normal windows 10, always-front 20, pop-ups 40, 50, 60...
// in the order shown since the pop-up counter was last reset; always-last windows keep their
// layout's orders. A new pop-up covers every normal and pop-up window beneath it; a close
// recovers only the new top window, so only uncovered windows hear the back key.
//
//   UIManager::Instance()->ShowWindow(UIWindowType::Sure_Page);
//   if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
//       toast->UpdateWindow(text);
//
// A type without a model, or whose layout cannot be made into a window, is a configuration
// error: ShowWindow and GetUIWindow log it and return null, and nothing changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/UIWindowModel.h"
#include "framework/ui/UIWindowType.h"

namespace engine {
class Canvas;
}
class SceneAutoChange;

class UIManager : public tarvolen::MonoSingleton<UIManager> {
public:
    static constexpr const char* CONFIG_PATH = "Config/UIWindowConfig";
    static constexpr int FIRST_POP_LAYER = 3;

    // ---- set with the scene (UISceneSetup makes them; a bare manager makes its own) ----
    engine::Ref<engine::GameObject> _NORMAL_WINDOW_ROOT;
    engine::Ref<engine::GameObject> _POPUP_WINDOW_ROOT;
    engine::Ref<engine::GameObject> _ALWAYS_FRONT_WINDOW_ROOT;
    engine::Ref<engine::GameObject> _ALWAYS_LAST_WINDOW_ROOT;
    engine::Ref<engine::GameObject> _Window_Cached_Root;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<SceneAutoChange> _autoChange;

    // Starts reading the models and preloading the start-up windows; broadcasts OnInitedWindows
    // (50) when done. Called once by the start-up sequence.
    void Load();
    bool IsLoaded() const { return isUILoaded; }

    // Makes the window if needed, places it in its layer and calls its OnShow; null on a
    // configuration error.
    BaseUIWindow* ShowWindow(UIWindowType windowType);
    // The same as the window's class; null (logged) when the window is of another class.
    template <class T>
    T* ShowWindow(UIWindowType windowType) {
        return As<T>(ShowWindow(windowType), windowType);
    }
    // The cached window, or a newly made hidden one; shows nothing. Null on a configuration error.
    BaseUIWindow* GetUIWindow(UIWindowType windowType);
    template <class T>
    T* GetUIWindow(UIWindowType windowType) {
        return As<T>(GetUIWindow(windowType), windowType);
    }

    // False for a type never made.
    bool GetWindowIsOpen(UIWindowType windowType) const;
    // True for a type never made.
    bool GetWindowIsCovered(UIWindowType windowType) const;

    void CloseWindow(UIWindowType windowType);
    // Normal and pop-up windows; the always-front and always-last ones too when asked.
    void CloseAllWindow(bool clearAlwaysWindow);
    void CloseAllPopUpWindow();
    void CloseAllNormalWindow();
    void CloseAllAlwaysFrontWindow();
    void CloseAllAlwaysLastWindow();
    // Puts a made window on top of the pop-up layer, whatever its style, without OnShow.
    void TopWindow(UIWindowType uwt);
    // Forgets the cached window; its object stays where it is.
    void RemoveWindow(UIWindowType type);
    // The screen-to-reference aspect ratio of the screen fitting; 1 without it.
    float GetCanvasChangeScale() const;

    // ---- read-only views, for tools and tests ----
    int PopLayer() const { return popLayer; }
    const UIWindowModel* GetModel(UIWindowType windowType) const;
    // The windows of a layer's queue, oldest first (the last one is the layer's top).
    std::vector<BaseUIWindow*> Queue(UIWindowStyle style) const;
    // The made window of the type, without making one.
    BaseUIWindow* FindWindow(UIWindowType windowType) const;

private:
    using Queue_t = std::vector<engine::Ref<BaseUIWindow>>;

    engine::Task LoadUIWindowInfoFromAssetConfig(std::string assetPath);
    engine::Task LoadAsyncUIWindow(UIWindowType windowType);
    BaseUIWindow* LoadUIWindow(UIWindowType windowType);
    // Copies a loaded template into a hidden, covered window of the model and caches it.
    BaseUIWindow* MakeWindow(const UIWindowModel& model, const engine::GameObject* layout);
    void ReadModels(const std::string& assetPath);

    void ShowNormalWindow(BaseUIWindow* window);
    void ShowPopUpWindow(BaseUIWindow* window);
    void ShowAlwaysFrontWindow(BaseUIWindow* window);
    void ShowAlwaysLastWindow(BaseUIWindow* window);
    void Place(BaseUIWindow* window, const engine::Ref<engine::GameObject>& root);
    void ResetRectTransform(BaseUIWindow* window);
    void RemoveFromQueue(BaseUIWindow* window);
    void ResetPopLayer();
    // Steps 1 to 3 of a close: OnClose if open, park hidden, cover.
    void Hide(BaseUIWindow* window);
    void CloseAllOf(Queue_t& queue);
    void RecoverTop();
    Queue_t* QueueOf(UIWindowStyle style);
    const Queue_t* QueueOf(UIWindowStyle style) const;
    // The roots, made under the manager when the scene set none.
    void EnsureSceneObjects();

    template <class T>
    static T* As(BaseUIWindow* window, UIWindowType windowType) {
        if (!window) return nullptr;
        if (auto* t = dynamic_cast<T*>(window)) return t;
        engine::Log::Error("UIManager: window " + ToString(windowType) + " is a " + window->TypeName() +
                           ", not the class asked for");
        return nullptr;
    }

    std::map<UIWindowType, UIWindowModel> modelDict;
    std::map<UIWindowType, engine::Ref<BaseUIWindow>> windowDict;
    Queue_t queue_NormalWindow;
    Queue_t queue_PopUpWindow;
    Queue_t queue_AlwaysFrontWindow;
    Queue_t queue_AlwaysLastWindow;
    bool isUILoaded = false;
    int popLayer = FIRST_POP_LAYER;
};
