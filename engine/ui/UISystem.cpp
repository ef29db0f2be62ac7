/*
 * Updates the canvases each frame and walks them for drawing and for hit tests. One engine hook
 * refreshes root rectangles and feeds the current event system, a later one runs the layout. In
 * CanvasWalker, Batches sorts the canvases that draw by themselves, Inherited gathers the state
 * from above a batch root, and Draw or Hit recurses from there. Draw takes a parent before its
 * children and the first child first; Hit goes the opposite way, so what is drawn last is hit
 * first. Both use Scan, which piles graphics onto one stack that each level must shrink again.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Affine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Climbs from the object to its root, putting each parent's matrix on the left: for a child C
// under P the result is P * C, so a point passes through C first.
Affine Affine::World(const GameObject* go) {
    Affine m;
    for (const GameObject* g = go; g; g = g->parent()) m = Local(g->transform()) * m;
    return m;
}

// Walks the canvases in draw order (and back) with the state each object
// inherits: its world matrix, canvas-group alpha and raycast blocking, and
// the clipping of masks above it.
class CanvasWalker {
public:
    // Passed down by value, so a change made for one subtree never leaks into its siblings. The
    // clip rectangle means something only while clipped is true, and it is axis-aligned in the
    // space of the world matrix.
    struct State {
        Affine world;
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };

    // What Scan found on one object. Its graphics are the half-open range from graphicsBegin to
    // graphicsEnd in m_graphics, valid only until the stack is shrunk.
    struct Node {
        RectTransform* rt = nullptr;
        Canvas* canvas = nullptr;
        bool clipper = false;
        bool hideOwnGraphics = false;
        size_t graphicsBegin = 0, graphicsEnd = 0;
    };

    // The canvases that draw as batches of their own, back to front.
    static std::vector<Canvas*> Batches(const std::vector<Canvas*>& live) {
        struct Entry {
            Canvas* canvas;
            int order;
            std::vector<int> key;
        };
        std::vector<Entry> entries;
        Scene* active = SceneManager::GetActiveScene();
        for (Canvas* c : live) {
            if (!c->isActiveAndEnabled() || !c->drawsOwnBatch()) continue;
            GameObject* go = c->gameObject();
            bool hidden = false;
            // A disabled canvas anywhere above hides this one too, even though it sorts as a batch
            // of its own.
            for (GameObject* g = go->parent(); g && !hidden; g = g->parent())
                for (auto* pc : g->GetComponents<Canvas>())
                    if (!pc->enabled()) hidden = true;
            if (hidden) continue;
            Entry e{c, c->sortingOrder(), {}};
            // Collected from the leaf up, then reversed so the scene flag and the root come first.
            // A canvas at sibling index 1 under a root at index 2, in the active scene, pushes 1,
            // 2, 0 and ends as {0, 2, 1}. Its parent's key {0, 2} is a prefix and compares lower,
            // so at equal sorting order the nested canvas draws on top.
            for (GameObject* g = go; g; g = g->parent()) e.key.push_back(g->GetSiblingIndex());
            e.key.push_back(go->scene() == active ? 0 : 1);
            std::reverse(e.key.begin(), e.key.end());
            entries.push_back(std::move(e));
        }
        // Sorting order decides first, hierarchy second. Keys can be equal, for example roots with
        // the same index in two scenes that are not active; the stable sort then keeps them in the
        // order of the live list.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.key < b.key;
        });
        std::vector<Canvas*> out;
        out.reserve(entries.size());
        for (auto& e : entries) out.push_back(e.canvas);
        return out;
    }

    // Reads the parts an object plays. False when the object is skipped
    // (inactive, or a canvas that is hidden or draws as its own batch).
    bool Scan(GameObject* go, bool isBatchRoot, const State& parent, State& st, Node& n) {
        // The object's own flag is enough here, because the walk never goes below an object that
        // was skipped.
        if (!go->activeSelf()) return false;
        st = parent;
        // After a true result the object's graphics stay on the stack and the caller must resize
        // m_graphics back to graphicsBegin. After a false result nothing is left behind.
        n.graphicsBegin = n.graphicsEnd = m_graphics.size();
        for (auto& cp : go->Components()) {
            auto* ub = detail::FastCast<UIBehaviour>(cp.get());
            if (!ub) continue;
            unsigned roles = ub->UIRoles();
            if (!roles) continue;
            if (roles & UIBehaviour::kRectTransform) {
                n.rt = static_cast<RectTransform*>(ub);
            } else if (roles & UIBehaviour::kCanvas) {
                auto* c = static_cast<Canvas*>(ub);
                // The batch root skips these checks: it was already accepted by Batches, and its
                // own overrideSorting would otherwise stop the walk at its first object.
                if (!isBatchRoot) {
                    if (!c->enabled()) return Reset(n);
                    if (c->overrideSorting()) return Reset(n);
                }
                n.canvas = c;
            } else if (roles & UIBehaviour::kCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(ub);
                if (!g->isActiveAndEnabled()) continue;
                // With an inherited alpha of 0.5 and an own alpha of 0.5, a normal group gives
                // 0.25, while one that ignores its parents gives 0.5. Blocking works alike: a
                // normal group can only take it away, an ignoring one can turn it back on.
                if (g->ignoreParentGroups()) {
                    st.alpha = g->alpha();
                    st.blocks = g->blocksRaycasts();
                } else {
                    st.alpha *= g->alpha();
                    st.blocks = st.blocks && g->blocksRaycasts();
                }
            } else if (roles & UIBehaviour::kClipper) {
                // A Mask is asked through MaskEnabled and may hide its own graphics; any other
                // clipper only has to be active and enabled. The hiding is honoured by Draw alone,
                // so Hit can still find the graphic of a hidden mask.
                if (auto* m = detail::FastCast<Mask>(ub)) {
                    if (m->MaskEnabled()) {
                        n.clipper = true;
                        if (!m->showMaskGraphic()) n.hideOwnGraphics = true;
                    }
                } else if (ub->isActiveAndEnabled()) {
                    n.clipper = true;
                }
            } else if (roles & UIBehaviour::kGraphic) {
                m_graphics.push_back(static_cast<Graphic*>(ub));
            }
        }
        n.graphicsEnd = m_graphics.size();
        st.world = parent.world * Affine::Local(go->transform());
        return true;
    }

    // Takes back the graphics pushed before the canvas component was reached, so a skipped object
    // leaves the stack as it was.
    bool Reset(Node& n) {
        m_graphics.resize(n.graphicsBegin);
        n.graphicsEnd = n.graphicsBegin;
        return false;
    }

    // Goes round the rectangle from its minimum corner, with the maximum y second. The corners are
    // transformed one by one, so a rotated rectangle keeps its true shape.
    static void Corners(const Affine& w, const Rect& r, Vector2 (&c)[4]) {
        c[0] = w.Apply({r.xMin(), r.yMin()});
        c[1] = w.Apply({r.xMin(), r.yMax()});
        c[2] = w.Apply({r.xMax(), r.yMax()});
        c[3] = w.Apply({r.xMax(), r.yMin()});
    }
    static Rect Bounds(const Vector2 (&c)[4]) {
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (auto& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Rectangles that do not meet give size zero, not a negative one: x ranges 0 to 10 and 20 to
    // 30 give x0 = 20, x1 = 10 and a width of 0.
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }

    // The state a batch root inherits from the objects above it. For hit
    // tests, false when a mask above already excludes the point.
    bool Inherited(GameObject* batchRoot, State& st, const Vector2* point) {
        std::vector<GameObject*> chain;
        for (GameObject* g = batchRoot->parent(); g; g = g->parent()) chain.push_back(g);
        // Turned to run from the top down, because each object's state builds on that of its
        // parent.
        std::reverse(chain.begin(), chain.end());
        State cur;
        RectTransform* prt = nullptr;
        for (GameObject* g : chain) {
            State next;
            Node n;
            // Ancestors are active (the batch's canvas is live); walk them as nested objects.
            if (!Scan(g, true, cur, next, n)) return false;
            // Only the inherited state matters here; the ancestors' own graphics are not part of
            // this batch.
            m_graphics.resize(n.graphicsBegin);
            if (n.rt) {
                n.rt->ValidateShallow(prt);
                if (n.clipper) {
                    const Rect& r = n.rt->cachedRect();
                    if (point) {
                        // The hit test works in the mask's local space, so a rotated mask is
                        // tested by its real outline, while the clip below is only the box around
                        // it. A matrix that cannot be inverted excludes the point.
                        Vector2 local;
                        if (!next.world.InverseApply(*point, local) || !r.Contains(local)) return false;
                    }
                    Vector2 c[4];
                    Corners(next.world, r, c);
                    Rect b = Bounds(c);
                    next.clip = next.clipped ? Intersect(next.clip, b) : b;
                    next.clipped = true;
                }
            }
            prt = n.rt;
            cur = next;
        }
        st = cur;
        return true;
    }

    // ---- drawing ----
    void Draw(GameObject* go, bool isBatchRoot, const State& parent, const RectTransform* prt,
              int sortingOrder, std::vector<DrawItem>& out) {
        State st;
        Node n;
        if (!Scan(go, isBatchRoot, parent, st, n)) return;
        // A batch root is called with a null prt and takes the full Validate. Below it, each
        // object is handed the rect transform its parent has just brought up to date, so this must
        // come before cachedRect is read.
        if (n.rt) {
            if (isBatchRoot)
                n.rt->Validate();
            else
                n.rt->ValidateShallow(prt);
        }
        if (n.rt && !n.hideOwnGraphics) {
            const Rect& r = n.rt->cachedRect();
            for (size_t i = n.graphicsBegin; i < n.graphicsEnd; ++i) {
                Graphic* g = m_graphics[i];
                // Scan collects graphics without looking at their enabled state, so it is checked
                // here and again in Hit.
                if (!g->isActiveAndEnabled()) continue;
                DrawItem item;
                item.graphic = g;
                item.gameObject = go;
                if (auto* img = detail::FastCast<Image>(g)) {
                    item.kind = DrawItem::Kind::Image;
                    item.image = img;
                } else if (auto* txt = detail::FastCast<Text>(g)) {
                    item.kind = DrawItem::Kind::Text;
                    item.text = txt;
                }
                item.sortingOrder = sortingOrder;
                // The position in the whole list, running on across batches, and also written back
                // to the graphic. It must be read before the item is pushed.
                item.depth = static_cast<int>(out.size());
                g->m_depth = item.depth;
                Corners(st.world, r, item.corners);
                item.bounds = Bounds(item.corners);
                // Rotation is the direction of the transformed x axis in degrees: a = 0, b = 1
                // gives 90. Each scale is the length of an axis, so a = 3, b = 4 gives 5; lengths
                // carry no sign, and a mirrored axis shows only in the corners.
                item.rotation = std::atan2(st.world.b, st.world.a) / math::kDeg2Rad;
                item.scale = {std::sqrt(st.world.a * st.world.a + st.world.b * st.world.b),
                              std::sqrt(st.world.c * st.world.c + st.world.d * st.world.d)};
                // Takes the clip from above, not the object's own, so a clipper never cuts its own
                // graphics.
                item.clipped = parent.clipped;
                item.clipRect = parent.clip;
                item.groupAlpha = st.alpha;
                // The group alpha is already in this colour. item.groupAlpha carries it separately
                // for WorldMesh, which starts from the vertex colours instead.
                Color c = g->drawColor();
                c.a *= st.alpha;
                item.color = c;
                out.push_back(item);
            }
        }
        State childState = st;
        if (n.rt && n.clipper) {
            Vector2 c[4];
            Corners(st.world, n.rt->cachedRect(), c);
            Rect b = Bounds(c);
            childState.clip = st.clipped ? Intersect(st.clip, b) : b;
            childState.clipped = true;
        }
        // The own graphics are done with, so their slots are freed before the children push
        // theirs. Hit has to keep them longer, as it tests the children first.
        m_graphics.resize(n.graphicsBegin);
        int count = go->ChildCount();
        for (int i = 0; i < count; ++i) Draw(go->GetChild(i), false, childState, n.rt, sortingOrder, out);
    }

    // ---- hit tests, front to back ----
    // True when the walk should stop (first hit found and only one wanted).
    bool Hit(GameObject* go, bool isBatchRoot, const State& parent, const RectTransform* prt,
             int sortingOrder, Vector2 point, bool firstOnly, std::vector<RaycastResult>& out) {
        State st;
        Node n;
        if (!Scan(go, isBatchRoot, parent, st, n)) return false;
        if (n.rt) {
            if (isBatchRoot)
                n.rt->Validate();
            else
                n.rt->ValidateShallow(prt);
        }
        Vector2 local;
        // False when the matrix cannot be inverted, such as at zero scale. The object's own
        // graphics are then out of reach, but without a clipper the children are still tried.
        bool haveLocal = st.world.InverseApply(point, local);
        if (n.clipper && n.rt && (!haveLocal || !n.rt->cachedRect().Contains(local))) {
            m_graphics.resize(n.graphicsBegin);
            return false;  // the mask excludes the point for itself and everything below
        }
        size_t gb = n.graphicsBegin, ge = n.graphicsEnd;
        int count = go->ChildCount();
        // Last child first, since it is drawn over its siblings, and all children before the
        // object's own graphics, which lie behind them.
        for (int i = count - 1; i >= 0; --i) {
            if (Hit(go->GetChild(i), false, st, n.rt, sortingOrder, point, firstOnly, out) && firstOnly) {
                m_graphics.resize(gb);
                return true;
            }
        }
        bool stop = false;
        // Blocking is checked only for the object's own graphics. The children were walked
        // regardless, because a group below that ignores its parents may block again.
        if (n.rt && haveLocal && st.blocks && n.rt->cachedRect().Contains(local)) {
            // Counts down safely with an unsigned index: for gb = 3 and ge = 5 it tests 4, then 3,
            // and stops.
            for (size_t i = ge; i-- > gb;) {
                Graphic* g = m_graphics[i];
                if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
                if (!g->IsRaycastLocationValid(point)) continue;
                RaycastResult r;
                r.gameObject = go;
                r.graphic = g;
                r.sortingOrder = sortingOrder;
                r.index = static_cast<int>(out.size());
                r.screenPosition = point;
                out.push_back(r);
                if (firstOnly) {
                    stop = true;
                    break;
                }
            }
        }
        m_graphics.resize(gb);
        return stop;
    }

private:
    // One stack shared by the whole recursion. It may reallocate while growing, so nodes hold
    // indices into it and not pointers.
    std::vector<Graphic*> m_graphics;
};

// ---- UISystem ----

UISystem::UISystem()
    : m_fontMetrics(std::make_shared<FixedFontMetrics>()), m_input(std::make_unique<InputState>()) {
    Engine* e = Engine::Current();
    if (e) {
        // The engine is remembered only when hooks were added. They capture this, so the
        // destructor has to remove them.
        m_engine = e;
        m_hooks.push_back(e->AddPhaseHook(
            FramePhase::Input, [this] { OnInputPhase(); }, -100));
        // After tweens and animators, before end-of-frame waits: what the frame draws.
        m_hooks.push_back(e->AddPhaseHook(
            FramePhase::Animation, [this] { OnCanvasPhase(); }, 1000));
    }
}

UISystem::~UISystem() {
    if (m_engine)
        for (int id : m_hooks) m_engine->RemovePhaseHook(id);
}

UISystem& UISystem::Get() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("no engine is running");
    return e->Service<UISystem>();
}

UISystem* UISystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<UISystem>() : nullptr;
}

void UISystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A refused size leaves the previous one in force.
        Log::Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused.");
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
    UpdateRootRects();
}

void UISystem::SetFontMetrics(std::shared_ptr<IFontMetrics> metrics) {
    // Null brings back the fixed metrics, so fontMetrics() always has an object to refer to.
    m_fontMetrics = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
}

void UISystem::RegisterCanvas(Canvas* c) {
    if (std::find(m_canvases.begin(), m_canvases.end(), c) == m_canvases.end()) m_canvases.push_back(c);
}
void UISystem::UnregisterCanvas(Canvas* c) {
    std::erase(m_canvases, c);
}

void UISystem::RegisterEventSystem(EventSystem* es) {
    // Registering again moves the event system to the end, which makes it the first choice of
    // currentEventSystem.
    std::erase(m_eventSystems, es);
    m_eventSystems.push_back(es);
}
void UISystem::UnregisterEventSystem(EventSystem* es) {
    std::erase(m_eventSystems, es);
}

EventSystem* UISystem::currentEventSystem() const {
    // The latest registered one that is active and enabled wins; disabling it hands over to the
    // one before.
    for (auto it = m_eventSystems.rbegin(); it != m_eventSystems.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void UISystem::UpdateRootRects() {
    // A copy, so a canvas registering or unregistering during the update does not upset the loop.
    auto live = m_canvases;
    for (Canvas* c : live)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootRect();
}

void UISystem::UpdateCanvases() {
    UpdateRootRects();
    // Components report themselves through AddLayoutController; with none counted, the costly
    // rebuild is skipped.
    if (m_layoutControllers <= 0) return;
    auto live = m_canvases;
    for (Canvas* c : live)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
}

void UISystem::OnInputPhase() {
    m_input->BeginFrame(static_cast<float>(Time::unscaledDeltaTime()));
    // Root rectangles are refreshed before the events are processed, so hit tests made there see
    // the current screen size.
    UpdateRootRects();
    if (EventSystem* es = currentEventSystem()) es->Process();
}

void UISystem::OnCanvasPhase() {
    UpdateCanvases();
}

std::vector<DrawItem> UISystem::CollectDrawables() {
    std::vector<DrawItem> out;
    // Last call's count serves as a guess for this one and spares regrowth.
    out.reserve(m_lastDrawCount);
    CanvasWalker walker;
    for (Canvas* c : CanvasWalker::Batches(m_canvases)) {
        CanvasWalker::State st;
        if (!walker.Inherited(c->gameObject(), st, nullptr)) continue;
        walker.Draw(c->gameObject(), true, st, nullptr, c->sortingOrder(), out);
    }
    m_lastDrawCount = out.size();
    return out;
}

bool UISystem::RaycastFirst(Vector2 point, RaycastResult& result) {
    std::vector<RaycastResult> hits;
    CanvasWalker walker;
    auto batches = CanvasWalker::Batches(m_canvases);
    // Batches come back to front, so they are read in reverse, and the first hit ends the search.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        Canvas* c = *it;
        CanvasWalker::State st;
        if (!walker.Inherited(c->gameObject(), st, &point)) continue;
        if (walker.Hit(c->gameObject(), true, st, nullptr, c->sortingOrder(), point, true, hits)) break;
    }
    if (hits.empty()) {
        result.Clear();
        return false;
    }
    result = hits.front();
    return true;
}

void UISystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    // The list is emptied first, so r.index counts from 0 and runs on across the batches.
    out.clear();
    CanvasWalker walker;
    auto batches = CanvasWalker::Batches(m_canvases);
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        Canvas* c = *it;
        CanvasWalker::State st;
        if (!walker.Inherited(c->gameObject(), st, &point)) continue;
        // With firstOnly false, Hit never asks to stop, so its result is not needed.
        walker.Hit(c->gameObject(), true, st, nullptr, c->sortingOrder(), point, false, out);
    }
}

UIMesh DrawItem::WorldMesh() const {
    UIMesh mesh;
    if (!graphic) return mesh;
    graphic->OnPopulateMesh(mesh);
    // The mesh is filled in local coordinates and moved by a matrix computed afresh from the
    // hierarchy. Alpha multiplies three factors: vertex 1, cross-fade 0.5 and group 0.5 give 0.25.
    Affine w = Affine::World(gameObject);
    Color tint = graphic->crossFadeColor();
    for (auto& v : mesh.vertices) {
        v.position = w.Apply(v.position);
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                   v.color.a * tint.a * groupAlpha};
    }
    return mesh;
}

}  // namespace engine
