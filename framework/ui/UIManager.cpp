/*
 * Makes a window from its layout when it is first needed, keeps it hidden under a cache root and
 * moves it to the root of its layer while it is shown. Load reads the models and preloads three
 * windows; others are loaded on demand. Showing places, activates and queues the window and ends
 * with OnShow; CloseWindow hides it, takes it off its queue and uncovers the new top. Calls of
 * OnCover and OnRecover are guarded by the covered flag, which keeps them in turn.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/Messenger.h"
#include "framework/resources/SceneAutoChange.h"
#include "framework/ui/UISceneSetup.h"

using engine::GameObject;
using engine::Log;

namespace {

// Depths are added to the recorded orders: a canvas laid out at 3 ends at 13 in a normal window
// and at 23 in an always-front one.
constexpr int NORMAL_DEPTH = 10;
constexpr int ALWAYS_FRONT_DEPTH = 20;

// Drops entries whose window is gone. RecoverTop relies on this when it uses the last entry
// without a null check.
void Prune(std::vector<engine::Ref<BaseUIWindow>>& queue) {
    std::erase_if(queue, [](const engine::Ref<BaseUIWindow>& w) { return !w; });
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// ---------------------------------------------------------------- loading

void UIManager::Load() {
    StartCoroutine(LoadUIWindowInfoFromAssetConfig(CONFIG_PATH));
}

// The path is taken by value because the coroutine outlives the call. The preloads run one after
// another, and one that fails only logs, so the flag and the broadcast still come.
engine::Task UIManager::LoadUIWindowInfoFromAssetConfig(std::string assetPath) {
    EnsureSceneObjects();
    // The canvas is an overlay here: there is no camera to give it.
    ReadModels(assetPath);
    co_await LoadAsyncUIWindow(UIWindowType::Sign_Page);
    co_await LoadAsyncUIWindow(UIWindowType::LastPlay_Page);
    co_await LoadAsyncUIWindow(UIWindowType::Settlement_Page);
    // Set before the broadcast, so that listeners already find it true.
    isUILoaded = true;
    Messenger<>::Broadcast<MessageDefines::OnInitedWindows>();
}

void UIManager::ReadModels(const std::string& assetPath) {
    const std::string where = "UIManager: " + assetPath + ": ";
    auto doc = engine::Resources::LoadJson(assetPath);
    if (!doc) {
        Log::Error(where + "the window configuration cannot be read; no window can be shown");
        return;
    }
    std::vector<std::string> errors;
    UIWinodwConfig config = UIWinodwConfig::FromJson(*doc, errors);
    for (const auto& e : errors) Log::Error(where + e);

    std::vector<std::string> missing;
    for (auto& model : config.uiWindowConfig) {
        auto [it, added] = modelDict.emplace(model.windowType, model);
        if (!added) {
            Log::Error(where + ToString(model.windowType) + " is listed twice; the first entry (" +
                       Quoted(it->second.windowPath) + ") is kept");
            continue;
        }
        if (!engine::Resources::Exists(model.windowPath)) missing.push_back(ToString(model.windowType));
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        Log::Warning(where + "no layout yet for " + list);
    }
}

engine::Task UIManager::LoadAsyncUIWindow(UIWindowType windowType) {
    if (FindWindow(windowType)) co_return;
    // This pointer is used again after the waits, so the entry must stay in modelDict meanwhile.
    const UIWindowModel* model = GetModel(windowType);
    if (!model) {
        Log::Error("UIManager: " + ToString(windowType) + " has no model in " + CONFIG_PATH +
                   "; it is not preloaded");
        co_return;
    }
    auto request = engine::Layouts::LoadAsync(model->windowPath);
    // Polled by frames: a capturing predicate in this co_await is destroyed twice by GCC 12.
    while (!request->isDone) co_await engine::NextFrame();
    // Shown or looked up while the request ran: that window is the one.
    if (FindWindow(windowType)) co_return;
    if (const GameObject* layout = request->asset.Get()) {
        MakeWindow(*model, layout);
    } else {
        Log::Error("UIManager: the layout " + Quoted(model->windowPath) + " of " + ToString(windowType) +
                   " cannot be loaded; it is not preloaded");
    }
}

// Loads within the call, without waiting for frames. Gives null when the model, the layout or its
// window component is lacking, so callers check the result.
BaseUIWindow* UIManager::LoadUIWindow(UIWindowType windowType) {
    if (BaseUIWindow* cached = FindWindow(windowType)) return cached;
    const UIWindowModel* model = GetModel(windowType);
    if (!model) {
        Log::Error("UIManager: " + ToString(windowType) + " has no model in " + CONFIG_PATH);
        return nullptr;
    }
    const GameObject* layout = engine::Layouts::Load(model->windowPath);
    if (!layout) {
        Log::Error("UIManager: the layout " + Quoted(model->windowPath) + " of " + ToString(windowType) +
                   " cannot be loaded");
        return nullptr;
    }
    return MakeWindow(*model, layout);
}

BaseUIWindow* UIManager::MakeWindow(const UIWindowModel& model, const GameObject* layout) {
    EnsureSceneObjects();
    GameObject* go = GameObject::Instantiate(layout, _Window_Cached_Root.Get());
    if (!go) return nullptr;
    auto* window = go->GetComponent<BaseUIWindow>();
    if (!window) {
        Log::Error("UIManager: the layout " + Quoted(model.windowPath) + " of " + ToString(model.windowType) +
                   " has no window component on its root");
        GameObject::DestroyImmediate(go);
        return nullptr;
    }
    go->SetName(ToString(model.windowType));
    // A layout saved inactive has not woken up yet; its orders are taken now all the same.
    if (!window->m_layersRecorded) window->RecordLayers();
    go->SetActive(false);
    // An active layout has already run Awake inside Instantiate, so Awake cannot rely on the
    // model's type and style.
    window->windowStyle = model.windowStyle;
    window->windowType = model.windowType;
    // Starts covered, so that the first showing calls OnRecover.
    window->_isCovered = true;
    windowDict[model.windowType] = window;
    return window;
}

// ---------------------------------------------------------------- showing

BaseUIWindow* UIManager::ShowWindow(UIWindowType windowType) {
    BaseUIWindow* window = LoadUIWindow(windowType);
    if (!window) return nullptr;
    for (auto* q :
         {&queue_NormalWindow, &queue_PopUpWindow, &queue_AlwaysFrontWindow, &queue_AlwaysLastWindow})
        Prune(*q);
    switch (window->windowStyle) {
        case UIWindowStyle::NormalWindow:
            ShowNormalWindow(window);
            break;
        case UIWindowStyle::PopUpWindow:
            ShowPopUpWindow(window);
            break;
        case UIWindowStyle::AlwaysFrontWindow:
            ShowAlwaysFrontWindow(window);
            break;
        case UIWindowStyle::AlwaysLastWindow:
            ShowAlwaysLastWindow(window);
            break;
        default:
            Log::Warning("UIManager: " + ToString(windowType) + " has the style " +
                         ToString(window->windowStyle) + ", which has no layer; it is not placed");
            break;
    }
    // Comes after activation and any OnRecover, and before the caller gets the window to set its
    // content. An already open window gets it again.
    window->OnShow();
    return window;
}

// Not a plain lookup: a window not made yet is loaded, and stays hidden.
BaseUIWindow* UIManager::GetUIWindow(UIWindowType windowType) {
    return LoadUIWindow(windowType);
}

void UIManager::ShowNormalWindow(BaseUIWindow* window) {
    // This also closes the window itself if it is open, so showing it again runs its OnClose
    // before OnShow.
    CloseAllNormalWindow();
    Place(window, _NORMAL_WINDOW_ROOT);
    window->SetWindowDepth(NORMAL_DEPTH);
    window->gameObject()->SetActive(true);
    queue_NormalWindow.emplace_back(window);
    // Under an open pop-up it stays covered until the pop-ups above it close.
    if (window->IsCovered() && queue_PopUpWindow.empty()) window->OnRecover();
}

void UIManager::ShowPopUpWindow(BaseUIWindow* window) {
    // Off the queue first, so that a pop-up shown again neither covers itself nor stands in the
    // queue twice.
    RemoveFromQueue(window);
    for (auto* q : {&queue_NormalWindow, &queue_PopUpWindow}) {
        // OnCover is virtual and may change the queues, so the loop walks a copy.
        const Queue_t beneath = *q;
        for (const auto& ref : beneath)
            if (BaseUIWindow* w = ref.Get(); w && !w->IsCovered()) w->OnCover();
    }
    ResetPopLayer();
    Place(window, _POPUP_WINDOW_ROOT);
    // Layer 3 gives depth 40 and layer 4 gives 50, so parts with recorded orders 0 to 9 stay below
    // the next pop-up.
    window->SetWindowDepth(popLayer * 10 + 10);
    // Single closes do not lower the counter, so a new pop-up lies above those still open.
    ++popLayer;
    GameObject* go = window->gameObject();
    go->SetActive(true);
    if (GameObject* root = go->parent()) go->SetSiblingIndex(root->ChildCount() - 1);
    queue_PopUpWindow.emplace_back(window);
    if (window->IsCovered()) window->OnRecover();
}

void UIManager::ShowAlwaysFrontWindow(BaseUIWindow* window) {
    Place(window, _ALWAYS_FRONT_WINDOW_ROOT);
    window->SetWindowDepth(ALWAYS_FRONT_DEPTH);
    window->gameObject()->SetActive(true);
    queue_AlwaysFrontWindow.emplace_back(window);
    if (window->IsCovered()) window->OnRecover();
}

void UIManager::ShowAlwaysLastWindow(BaseUIWindow* window) {
    // Keeps the orders of its layout (or the last depth it was given).
    Place(window, _ALWAYS_LAST_WINDOW_ROOT);
    window->gameObject()->SetActive(true);
    queue_AlwaysLastWindow.emplace_back(window);
    if (window->IsCovered()) window->OnRecover();
}

// The root is taken by reference, so that one EnsureSceneObjects has just created is seen here.
void UIManager::Place(BaseUIWindow* window, const engine::Ref<GameObject>& root) {
    EnsureSceneObjects();
    window->gameObject()->SetParent(root.Get(), false);
    ResetRectTransform(window);
}

void UIManager::ResetRectTransform(BaseUIWindow* window) {
    if (auto* rt = engine::RectTransform::Of(window->gameObject())) {
        rt->SetLocalPosition({0, 0, 0});
        rt->SetLocalScale({1, 1, 1});
        // With stretched anchors, zero makes the window exactly as large as its root.
        rt->SetSizeDelta({0, 0});
    } else {
        window->transform().SetLocalPosition({0, 0, 0});
        window->transform().SetLocalScale({1, 1, 1});
    }
}

// Renumbers the live pop-ups in queue order, which keeps their stacking: three of them take
// FIRST_POP_LAYER and the two layers after it, and the next pop-up gets the fourth.
void UIManager::ResetPopLayer() {
    if (popLayer < ConstDefine::MAX_UIDEPTH) return;
    popLayer = FIRST_POP_LAYER;
    for (const auto& ref : queue_PopUpWindow) {
        if (BaseUIWindow* w = ref.Get()) {
            w->SetWindowDepth(popLayer * 10 + 10);
            ++popLayer;
        }
    }
}

void UIManager::TopWindow(UIWindowType uwt) {
    BaseUIWindow* window = FindWindow(uwt);
    if (!window) return;
    for (auto* q :
         {&queue_NormalWindow, &queue_PopUpWindow, &queue_AlwaysFrontWindow, &queue_AlwaysLastWindow})
        Prune(*q);
    ShowPopUpWindow(window);
}

// ---------------------------------------------------------------- closing

void UIManager::Hide(BaseUIWindow* window) {
    GameObject* go = window->gameObject();
    // Only an active window gets OnClose, so hiding a parked one does not repeat it. The window is
    // still active and under its layer root during the call.
    if (go->activeSelf()) window->OnClose();
    go->SetActive(false);
    if (_Window_Cached_Root) go->SetParent(_Window_Cached_Root.Get(), false);
    // Leaves the window covered, which ends its hearing of the back key and lets the next showing
    // call OnRecover.
    if (!window->IsCovered()) window->OnCover();
}

void UIManager::CloseWindow(UIWindowType windowType) {
    BaseUIWindow* window = FindWindow(windowType);
    if (!window) return;
    Hide(window);
    // Must precede RecoverTop, which could otherwise find the closed window on top and uncover it.
    RemoveFromQueue(window);
    RecoverTop();
}

// Uncovers at most one window: the last pop-up, or the last normal window when no pop-up is left.
// A top that is already uncovered gets no second OnRecover.
void UIManager::RecoverTop() {
    for (auto* q : {&queue_PopUpWindow, &queue_NormalWindow}) {
        Prune(*q);
        if (q->empty()) continue;
        if (BaseUIWindow* top = q->back().Get(); top->IsCovered()) top->OnRecover();
        return;
    }
}

void UIManager::RemoveFromQueue(BaseUIWindow* window) {
    Queue_t* queue = QueueOf(window->windowStyle);
    if (!queue) return;
    const UIWindowType type = window->windowType;
    const UIWindowStyle style = window->windowStyle;
    std::erase_if(*queue, [&](const engine::Ref<BaseUIWindow>& ref) {
        BaseUIWindow* w = ref.Get();
        return !w || (w->windowType == type && w->windowStyle == style);
    });
}

void UIManager::CloseAllOf(Queue_t& queue) {
    // A close may show or close other windows (an on-close action); those keep their entries.
    const Queue_t entries = queue;
    for (const auto& ref : entries) {
        BaseUIWindow* window = ref.Get();
        if (!window) continue;
        Hide(window);
        // Looked up afresh, because Hide runs window code that may have changed the queue or
        // removed this entry.
        if (auto it = std::find(queue.begin(), queue.end(), ref); it != queue.end()) queue.erase(it);
    }
    Prune(queue);
}

void UIManager::CloseAllNormalWindow() {
    CloseAllOf(queue_NormalWindow);
}

void UIManager::CloseAllPopUpWindow() {
    CloseAllOf(queue_PopUpWindow);
    popLayer = FIRST_POP_LAYER;
}

void UIManager::CloseAllAlwaysFrontWindow() {
    CloseAllOf(queue_AlwaysFrontWindow);
}

void UIManager::CloseAllAlwaysLastWindow() {
    CloseAllOf(queue_AlwaysLastWindow);
}

void UIManager::CloseAllWindow(bool clearAlwaysWindow) {
    popLayer = FIRST_POP_LAYER;
    CloseAllNormalWindow();
    CloseAllPopUpWindow();
    if (clearAlwaysWindow) {
        CloseAllAlwaysFrontWindow();
        CloseAllAlwaysLastWindow();
    }
}

// Only forgets the window: the object and its queue entries stay, and the next request makes a new
// one.
void UIManager::RemoveWindow(UIWindowType type) {
    windowDict.erase(type);
}

// ---------------------------------------------------------------- queries

bool UIManager::GetWindowIsOpen(UIWindowType windowType) const {
    const BaseUIWindow* window = FindWindow(windowType);
    return window && window->IsOpen();
}

// A window that was never made counts as covered.
bool UIManager::GetWindowIsCovered(UIWindowType windowType) const {
    const BaseUIWindow* window = FindWindow(windowType);
    return !window || window->IsCovered();
}

float UIManager::GetCanvasChangeScale() const {
    const SceneAutoChange* fitting = _autoChange.Get();
    return fitting ? fitting->GetChangeScale() : 1.0f;
}

const UIWindowModel* UIManager::GetModel(UIWindowType windowType) const {
    auto it = modelDict.find(windowType);
    return it == modelDict.end() ? nullptr : &it->second;
}

// Null both for a type never made and for a window that is gone, so LoadUIWindow makes it anew and
// MakeWindow replaces the entry.
BaseUIWindow* UIManager::FindWindow(UIWindowType windowType) const {
    auto it = windowDict.find(windowType);
    return it == windowDict.end() ? nullptr : it->second.Get();
}

// A snapshot in queue order without dead entries; later showings and closes do not change it.
std::vector<BaseUIWindow*> UIManager::Queue(UIWindowStyle style) const {
    std::vector<BaseUIWindow*> out;
    if (const Queue_t* queue = QueueOf(style))
        for (const auto& ref : *queue)
            if (BaseUIWindow* w = ref.Get()) out.push_back(w);
    return out;
}

UIManager::Queue_t* UIManager::QueueOf(UIWindowStyle style) {
    return const_cast<Queue_t*>(std::as_const(*this).QueueOf(style));
}

const UIManager::Queue_t* UIManager::QueueOf(UIWindowStyle style) const {
    switch (style) {
        case UIWindowStyle::NormalWindow:
            return &queue_NormalWindow;
        case UIWindowStyle::PopUpWindow:
            return &queue_PopUpWindow;
        case UIWindowStyle::AlwaysFrontWindow:
            return &queue_AlwaysFrontWindow;
        case UIWindowStyle::AlwaysLastWindow:
            return &queue_AlwaysLastWindow;
    }
    return nullptr;
}

void UIManager::EnsureSceneObjects() {
    // Returns at once while all five roots exist, so loading, making and placing can each call it
    // without relying on their order.
    if (_NORMAL_WINDOW_ROOT && _POPUP_WINDOW_ROOT && _ALWAYS_FRONT_WINDOW_ROOT && _ALWAYS_LAST_WINDOW_ROOT &&
        _Window_Cached_Root)
        return;
    UISceneSetup::CreateWindowRoots(*this, gameObject());
}
