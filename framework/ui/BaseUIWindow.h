#pragma once
// Base of every window. A window is made once by UIManager from its layout, parked hidden and
// shown again and again. At creation it records the sorting orders its layout gave its canvases,
// particle renderers and trails, so that SetWindowDepth can lift the whole window to a depth by
// adding to those orders (never to the current ones). It announces its showing and closing on
// the bus (OnWindowShow / OnWindowClose with its type) when someone listens.
//
// Subclasses derive through engine::Cloneable<Derived, BaseUIWindow> so that layouts can carry
// them, look their children up once in Awake (calling the base first), and set their content in
// OnShow or a setter of their own. The manager calls OnCover and OnRecover strictly in turn,
// starting with OnRecover; windows that answer the back key listen between the two.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/ConstDefine.h"
#include "framework/ui/UIWindowType.h"

namespace engine {
class Canvas;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

class UIManager;

class BaseUIWindow : public engine::Cloneable<BaseUIWindow> {
public:
    // Seconds between the start of the "Close" animation and the close itself.
    static constexpr double CLOSE_ANIMATION_DELAY = 0.28;
    static constexpr const char* CLOSE_STATE = "Close";

    BaseUIWindow() = default;
    // A copy keeps its identity and animator; parts and orders are recorded anew when it is made.
    BaseUIWindow(const BaseUIWindow& other);
    ~BaseUIWindow() override = default;

    // Copied from the window's model when the manager makes it.
    UIWindowType windowType = UIWindowType::None;
    UIWindowStyle windowStyle = UIWindowStyle::NormalWindow;
    // The window's animator; may be absent. Found on the window's own object when not set.
    engine::Ref<engine::Animator> _yemianAnimator;

    // Every canvas, particle renderer and trail inside the window, inactive ones included, with
    // the sorting order each had when recorded (same order as the part lists).
    std::vector<engine::Ref<engine::Canvas>> canvass;
    std::vector<engine::Ref<engine::ParticleSystem>> particlerenderers;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    std::vector<int> canvasLayers;
    std::vector<int> particleLayers;
    std::vector<int> trailLayers;

    // Collects the parts and appends their current orders. Runs at creation; a later call keeps
    // the first recorded orders in front, so depths still start from the layout's.
    void RecordLayers();

    // Every recorded part gets min(MAX_UIDEPTH, depth + its recorded order).
    virtual void SetWindowDepth(int depth);
    // UIManager::CloseWindow with this window's type.
    virtual void CloseSelf();
    virtual void OnShow();
    // Content by a string key; windows that take one override it.
    virtual void HandleShow(const std::string& handler);
    virtual void HandleShow(const std::string& text, std::function<void()> callback);
    virtual void OnAnimatorEnd();
    virtual void OnCover();
    virtual void OnRecover();
    virtual void OnClose();

    bool IsCovered() const { return _isCovered; }
    // Whether the window's object is active.
    bool IsOpen() const;
    // OnWindowShow or OnWindowClose with the window's type, only when the key has a listener.
    void BroadcastWindow(bool isShow);
    // Plays "Close" and closes 0.28 s later; without an animator it closes at once.
    void CloseWithAnimation();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_yemianAnimator", _yemianAnimator, engine::OwnTreeOnly{});
    }

protected:
    // The creation hook: records the layers. Subclasses call it first.
    void Awake() override;

    bool _isCovered = true;

private:
    friend class UIManager;
    bool m_layersRecorded = false;
};
