#pragma once
// A headless engine with a 1080x1920 canvas and an event system, for tests of
// widgets, windows and boards. Time moves only when the test ticks; pointer
// actions go through the same input path as the desktop's.
//
//   testsupport::UIDriver ui;
//   auto* window = ui.Instantiate("Window/Lock_Page");
//   ui.Tap("Lock_Page(Clone)/Panel/Ok");
//   EXPECT_EQ(ui.TextOf("Lock_Page(Clone)/Panel/Tip"), "Net_tip");
//   ui.Seconds(2.2);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

namespace engine {
class Canvas;
class EventSystem;
class RectTransform;
}  // namespace engine

namespace testsupport {

class UIDriver {
public:
    struct Options {
        int64_t utcMillis = 1767225600000;  // 2026-01-01 00:00 UTC
        int screenWidth = 1080;
        int screenHeight = 1920;
        double frameSeconds = 1.0 / 60.0;
        std::string assetsRoot;  // overrides the assets root while the driver lives
        bool eventSystem = true;
    };

    UIDriver();
    explicit UIDriver(Options options);
    ~UIDriver();
    UIDriver(const UIDriver&) = delete;
    UIDriver& operator=(const UIDriver&) = delete;

    engine::Engine& engine() { return *m_engine; }
    engine::ManualClock& clock() { return *m_clock; }
    // The root "Canvas" object (Canvas and CanvasScaler on it).
    engine::GameObject* canvas() const { return m_canvas; }
    engine::EventSystem* eventSystem() const;
    double frameSeconds() const { return m_options.frameSeconds; }

    // ---- time ----
    void Frame(int frames = 1);
    // Ticks frames until at least `seconds` have passed.
    void Seconds(double seconds);

    // ---- building ----
    // A UI object with a RectTransform, `size` big, its centre at `position`
    // from the parent's centre (the canvas when no parent is given).
    engine::GameObject* Add(const std::string& name, engine::Vector2 position = {0, 0},
                            engine::Vector2 size = {100, 100}, engine::GameObject* parent = nullptr);
    // The same with an Image that is a raycast target.
    engine::GameObject* AddImage(const std::string& name, engine::Vector2 position = {0, 0},
                                 engine::Vector2 size = {100, 100}, engine::GameObject* parent = nullptr);
    // A copy of a layout asset under `parent` (the canvas when null); fails the test when it cannot be
    // loaded.
    engine::GameObject* Instantiate(const std::string& layoutPath, engine::GameObject* parent = nullptr);

    // ---- finding ----
    // By path from the canvas, then by name or path in the loaded scenes; null when missing.
    engine::GameObject* Find(const std::string& path) const;
    // Like Find, and fails the test when missing.
    engine::GameObject* Require(const std::string& path) const;
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* go = Require(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) FailMissingComponent(path);
        return c;
    }
    // The screen point at the centre of the object's rectangle.
    engine::Vector2 CenterOf(const engine::GameObject* go) const;
    engine::Vector2 CenterOf(const std::string& path) const;
    // The front-most raycast target under the point, or null.
    engine::GameObject* HitAt(engine::Vector2 point) const;

    // ---- pointer (each action is one frame) ----
    // Down and up at the object's centre; true when the press landed on it or on a child of it.
    bool Tap(const std::string& path, int pointerId = 0);
    bool Tap(engine::GameObject* go, int pointerId = 0);
    void TapAt(engine::Vector2 point, int pointerId = 0);
    void Press(engine::Vector2 point, int pointerId = 0);
    void MoveTo(engine::Vector2 point, int pointerId = 0);
    void Release(engine::Vector2 point, int pointerId = 0);
    void Cancel(int pointerId = 0);
    // Down at the first point, through the others (framesPerSegment moves per leg), up at the last.
    void Drag(const std::vector<engine::Vector2>& points, int framesPerSegment = 1, int pointerId = 0);
    // A straight drag over `seconds`.
    void Swipe(engine::Vector2 from, engine::Vector2 to, double seconds = 0.2, int pointerId = 0);

    // ---- keys and text (each one frame, a key press two: down, up) ----
    void PressKey(engine::KeyCode key);
    void PressBack() { PressKey(engine::KeyCode::Escape); }
    void Type(const std::string& utf8);

    // ---- widget state (fails the test when the object or widget is missing) ----
    std::string TextOf(const std::string& path) const;  // a Text, or an InputField's text
    bool IsActive(const std::string& path) const;       // active in the hierarchy; false when missing
    bool IsInteractable(const std::string& path) const;
    bool IsOn(const std::string& path) const;
    float SliderValue(const std::string& path) const;
    engine::Vector2 ScrollPosition(const std::string& path) const;  // normalised
    engine::Color ColorOf(const std::string& path) const;           // a graphic's colour
    engine::Rect WorldRectOf(const std::string& path) const;

private:
    static void FailMissingComponent(const std::string& path);

    Options m_options;
    std::shared_ptr<engine::ManualClock> m_clock;
    std::unique_ptr<engine::Engine> m_engine;
    engine::GameObject* m_canvas = nullptr;
    engine::GameObject* m_eventSystem = nullptr;
    bool m_rootOverridden = false;
};

// Answers the current engine's atlas requests with the atlas of the requested name (its table
// under "Atlases/"), as the game's atlas manager does for the atlases of its bundles; for tests
// that draw from an atlas without that manager. Answers the hook's id.
int AnswerAtlasRequestsFromTables();

}  // namespace testsupport
