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
// starting with OnRecover; a window that answers the back key names its handler once
// (AnswerBackKey) and hears the key between the two.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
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
    ~BaseUIWindow() override = default;

    // Copied from the window's model when the manager makes it.
    UIWindowType windowType = UIWindowType::None;
    UIWindowStyle windowStyle = UIWindowStyle::NormalWindow;
    // The window's animator; may be absent. Found on the window's own object when not set.
    engine::Ref<engine::Animator> _yemianAnimator;

    // Every canvas, particle renderer and trail inside the window, inactive ones included, with
    // the sorting order each had when recorded (same order as the part lists). A copy records
    // its own when it is made.
    engine::NotCopied<std::vector<engine::Ref<engine::Canvas>>> canvass;
    engine::NotCopied<std::vector<engine::Ref<engine::ParticleSystem>>> particlerenderers;
    engine::NotCopied<std::vector<engine::Ref<engine::TrailRenderer>>> trails;
    engine::NotCopied<std::vector<int>> canvasLayers;
    engine::NotCopied<std::vector<int>> particleLayers;
    engine::NotCopied<std::vector<int>> trailLayers;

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
    // Whether the window hears the back key now: it answers it and is uncovered.
    bool HearsBackKey() const { return m_hearsBackKey; }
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
    void OnDestroy() override;

    // The back key (OnClickSystemEscape, 27): a window that answers it names its handler once,
    // in its constructor, and hears the key while it is uncovered, from OnRecover to OnCover (a
    // close covers it). Copies answer with the same handler.
    //
    //   SureWindow() { AnswerBackKey(&SureWindow::OnClickNo); }
    template <class W>
    void AnswerBackKey(void (W::*handler)()) {
        static_assert(std::is_base_of_v<BaseUIWindow, W>, "the handler is a method of the window");
        m_backKey = static_cast<BackKeyHandler>(handler);
    }

    engine::NotCopied<bool, true> _isCovered;

private:
    friend class UIManager;
    using BackKeyHandler = void (BaseUIWindow::*)();

    // The bus listener of the back key; it calls the named handler.
    void HearBackKey();
    void SetHearsBackKey(bool on);

    engine::NotCopied<bool> m_layersRecorded;
    BackKeyHandler m_backKey = nullptr;
    engine::NotCopied<bool> m_hearsBackKey;
};
