/*
 * Runs an engine on a manual clock and plays the user's part in it for tests. Input methods tell
 * InputBackend about one event and then tick a frame, so time and input advance together and only
 * on request. Lookups by path go through Find or Require, and the widget getters build on them. A
 * failed lookup adds a non-fatal gtest failure and returns a null or default value, so the test
 * carries on. Geometry queries bring the canvases up to date before they measure or raycast.
 */
#include "tests/support/ui/UIDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlasManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace testsupport {

UIDriver::UIDriver() : UIDriver(Options{}) {}

UIDriver::UIDriver(Options options) : m_options(std::move(options)) {
    // The root is set before the engine is built, and the flag makes the destructor touch it only
    // if this driver changed it.
    if (!m_options.assetsRoot.empty()) {
        Resources::SetRoot(m_options.assetsRoot);
        m_rootOverridden = true;
    }
    // Shared with the engine, so a test that changes clock() changes the time the engine reads.
    m_clock = std::make_shared<ManualClock>(m_options.utcMillis);
    m_engine = std::make_unique<Engine>(m_clock);
    Screen::SetResolution(m_options.screenWidth, m_options.screenHeight);
    m_canvas = GameObject::Create("Canvas");
    m_canvas->AddComponent<RectTransform>();
    m_canvas->AddComponent<CanvasScaler>();
    m_canvas->AddComponent<Canvas>();
    if (m_options.eventSystem) {
        m_eventSystem = GameObject::Create("EventSystem");
        m_eventSystem->AddComponent<EventSystem>();
    }
}

UIDriver::~UIDriver() {
    // Destroyed by hand so that the engine goes down while the overridden assets root is still in
    // force; as a member it would outlive this body.
    m_engine.reset();
    if (m_rootOverridden) Resources::SetRoot("");
}

EventSystem* UIDriver::eventSystem() const {
    return m_eventSystem ? m_eventSystem->GetComponent<EventSystem>() : nullptr;
}

void UIDriver::Frame(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Tick(m_options.frameSeconds);
}

void UIDriver::Seconds(double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs division noise: 2.2 s at 1/60 s is
    // 132 frames even if the quotient lands a hair above 132, while 0.06 s (3.6 frames) becomes 4.
    int frames = static_cast<int>(std::ceil(seconds / m_options.frameSeconds - 1e-9));
    Frame(std::max(frames, 0));
}

GameObject* UIDriver::Add(const std::string& name, Vector2 position, Vector2 size, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent : m_canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* UIDriver::AddImage(const std::string& name, Vector2 position, Vector2 size, GameObject* parent) {
    GameObject* go = Add(name, position, size, parent);
    go->AddComponent<Image>();
    return go;
}

GameObject* UIDriver::Instantiate(const std::string& layoutPath, GameObject* parent) {
    GameObject* go = Layouts::Instantiate(layoutPath, parent ? parent : m_canvas);
    if (!go) ADD_FAILURE() << "layout '" << layoutPath << "' could not be instantiated";
    return go;
}

GameObject* UIDriver::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    // The canvas is searched first, so an object under it wins over one of the same name
    // elsewhere.
    if (GameObject* go = m_canvas->Find(path)) return go;
    return GameObject::FindByName(path);
}

GameObject* UIDriver::Require(const std::string& path) const {
    GameObject* go = Find(path);
    // Non-fatal, so the caller still gets null and has to cope with it.
    if (!go) ADD_FAILURE() << "no object at '" << path << "'";
    return go;
}

void UIDriver::FailMissingComponent(const std::string& path) {
    ADD_FAILURE() << "the object at '" << path << "' lacks the component asked for";
}

Vector2 UIDriver::CenterOf(const GameObject* go) const {
    // Where the player sees it: layouts a change has marked are applied first, as each frame does
    // before it takes input.
    UISystem::Get().UpdateCanvases();
    auto* rt = RectTransform::Of(go);
    if (!rt) {
        ADD_FAILURE() << "'" << (go ? go->name() : std::string("null")) << "' has no RectTransform";
        return {};
    }
    Vector3 c = rt->worldCenter();
    return {c.x, c.y};
}

Vector2 UIDriver::CenterOf(const std::string& path) const {
    GameObject* go = Require(path);
    return go ? CenterOf(go) : Vector2{};
}

GameObject* UIDriver::HitAt(Vector2 point) const {
    RaycastResult r;
    // Without this the ray would be tested against rectangles from before the latest layout
    // changes.
    UISystem::Get().UpdateCanvases();
    return UISystem::Get().RaycastFirst(point, r) ? r.gameObject.Get() : nullptr;
}

bool UIDriver::Tap(const std::string& path, int pointerId) {
    GameObject* go = Require(path);
    return go && Tap(go, pointerId);
}

// Presses even when something else covers the centre, as a real finger would; the covering object
// then gets the tap and the result is false, with no failure recorded. A null or inactive object
// gets no press at all.
bool UIDriver::Tap(GameObject* go, int pointerId) {
    if (!go) return false;
    if (!go->activeInHierarchy()) {
        ADD_FAILURE() << "tap on '" << go->name() << "', which is not active";
        return false;
    }
    Vector2 c = CenterOf(go);
    // Looked up before the tap, because the tap's own handlers may move, hide or destroy objects.
    GameObject* hit = HitAt(c);
    bool onTarget = false;
    // Climbs from the object hit to the root, so hitting a label inside a button counts as hitting
    // the button.
    for (GameObject* g = hit; g; g = g->parent())
        if (g == go) onTarget = true;
    TapAt(c, pointerId);
    return onTarget;
}

void UIDriver::TapAt(Vector2 point, int pointerId) {
    Press(point, pointerId);
    Release(point, pointerId);
}

void UIDriver::Press(Vector2 point, int pointerId) {
    InputBackend::PointerDown(pointerId, point);
    Frame();
}

void UIDriver::MoveTo(Vector2 point, int pointerId) {
    InputBackend::PointerMove(pointerId, point);
    Frame();
}

void UIDriver::Release(Vector2 point, int pointerId) {
    InputBackend::PointerUp(pointerId, point);
    Frame();
}

void UIDriver::Cancel(int pointerId) {
    InputBackend::PointerCancel(pointerId);
    Frame();
}

void UIDriver::Drag(const std::vector<Vector2>& points, int framesPerSegment, int pointerId) {
    if (points.empty()) return;
    // At least one move per leg, or the pointer would jump from the first point to the release.
    framesPerSegment = std::max(1, framesPerSegment);
    Press(points.front(), pointerId);
    // Each leg ends exactly on its point: with 4 moves they fall at 0.25, 0.5, 0.75 and 1. Two
    // points then take 6 frames, counting press and release; a single point is just a tap.
    for (size_t i = 1; i < points.size(); ++i)
        for (int k = 1; k <= framesPerSegment; ++k)
            MoveTo(Vector2::Lerp(points[i - 1], points[i], static_cast<float>(k) / framesPerSegment),
                   pointerId);
    Release(points.back(), pointerId);
}

void UIDriver::Swipe(Vector2 from, Vector2 to, double seconds, int pointerId) {
    // 0.2 s at 1/60 s gives 12 steps: 11 moves at 1/12 to 11/12, then the release covers the last
    // one. The minimum of 2 keeps one move, at the halfway point, in even the shortest swipe.
    int frames = std::max(2, static_cast<int>(std::lround(seconds / m_options.frameSeconds)));
    Press(from, pointerId);
    for (int k = 1; k < frames; ++k)
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(k) / frames), pointerId);
    Release(to, pointerId);
}

void UIDriver::PressKey(KeyCode key) {
    InputBackend::KeyDown(key);
    Frame();
    InputBackend::KeyUp(key);
    Frame();
}

void UIDriver::Type(const std::string& utf8) {
    InputBackend::TypeText(utf8);
    Frame();
}

std::string UIDriver::TextOf(const std::string& path) const {
    GameObject* go = Require(path);
    if (!go) return {};
    // The input field is asked first, so an object carrying both components answers with the
    // field's text.
    if (auto* f = go->GetComponent<InputField>()) return f->text();
    if (auto* t = go->GetComponent<Text>()) return t->text();
    FailMissingComponent(path);
    return {};
}

bool UIDriver::IsActive(const std::string& path) const {
    // Find rather than Require, so a test can check that an object is gone without failing.
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

bool UIDriver::IsInteractable(const std::string& path) const {
    auto* s = Get<Selectable>(path);
    return s && s->IsInteractable();
}

bool UIDriver::IsOn(const std::string& path) const {
    auto* t = Get<Toggle>(path);
    return t && t->isOn();
}

float UIDriver::SliderValue(const std::string& path) const {
    auto* s = Get<Slider>(path);
    // 0 is also a possible slider value; a missing slider shows by the failure Get records.
    return s ? s->value() : 0.f;
}

Vector2 UIDriver::ScrollPosition(const std::string& path) const {
    auto* s = Get<ScrollRect>(path);
    return s ? s->normalizedPosition() : Vector2{};
}

Color UIDriver::ColorOf(const std::string& path) const {
    auto* g = Get<Graphic>(path);
    return g ? g->color() : Color{};
}

Rect UIDriver::WorldRectOf(const std::string& path) const {
    auto* rt = Get<RectTransform>(path);
    return rt ? rt->worldRect() : Rect{};
}

int AnswerAtlasRequestsFromTables() {
    return engine::SpriteAtlasManager::AddAtlasRequested(
        [](const std::string& tag, const engine::SpriteAtlasManager::AtlasCallback& give) {
            // Answers inside the request itself, with a new atlas object each time, so the
            // requester has it before this handler returns.
            give(std::make_shared<engine::SpriteAtlas>(tag));
        });
}

}  // namespace testsupport
