#pragma once
// The UI module of one engine: keeps the live canvases and event systems, the
// screen size, the font metrics and the input state; runs the input phase
// (touches, keys, pointer events) and, after tweens, the canvas update (root
// rectangles, layout groups); walks the canvases for hit tests and for the
// renderer's draw list.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Screen.h"

namespace engine {

class Canvas;
class Engine;
class EventSystem;
class IFontMetrics;
struct InputState;

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The module of the current engine (made on first use). Throws without an engine.
    static UISystem& Get();
    // Null when there is no engine or the module was never made.
    static UISystem* Find();

    // ---- drawing and hit tests ----
    // Every graphic drawn this frame, back to front.
    std::vector<DrawItem> CollectDrawables();
    // The front-most raycast target under the point; false when none.
    bool RaycastFirst(Vector2 screenPoint, RaycastResult& out);
    // All raycast targets under the point, front first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // Root rectangles and layout groups, as the frame runs them before drawing.
    void UpdateCanvases();

    // ---- screen ----
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);

    // ---- text measuring ----
    const IFontMetrics& fontMetrics() const { return *m_fontMetrics; }
    void SetFontMetrics(std::shared_ptr<IFontMetrics> metrics);

    // ---- registries the components keep ----
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    void RegisterEventSystem(EventSystem* es);
    void UnregisterEventSystem(EventSystem* es);
    EventSystem* currentEventSystem() const;
    void AddLayoutController(int delta) { m_layoutControllers += delta; }

    InputState& input() { return *m_input; }

private:
    void OnInputPhase();
    void OnCanvasPhase();
    void UpdateRootRects();

    Engine* m_engine = nullptr;
    std::vector<int> m_hooks;
    std::vector<Canvas*> m_canvases;
    std::vector<EventSystem*> m_eventSystems;
    int m_layoutControllers = 0;
    size_t m_lastDrawCount = 0;
    int m_screenWidth = Screen::kReferenceWidth;
    int m_screenHeight = Screen::kReferenceHeight;
    std::shared_ptr<IFontMetrics> m_fontMetrics;
    std::unique_ptr<InputState> m_input;
};

}  // namespace engine
