/*
 * Runs a Box2D world in step with the engine's transforms. Simulate pays frame time out in fixed
 * steps; each Step copies moved transforms and changed shapes in, advances Box2D, writes the poses
 * of non-static bodies back, then compares the trigger overlaps with those of the step before and
 * calls the handlers. Lengths inside the world are transform lengths divided by m_pixelsPerUnit.
 * Components are held by raw pointer, and leaving only nulls their list slots, so loops must skip
 * nulls until the end of the step.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

b2Body* AsBody(void* p) {
    return static_cast<b2Body*>(p);
}
b2Fixture* AsFixture(void* p) {
    return static_cast<b2Fixture*>(p);
}

enum class TriggerKind { Enter, Stay, Exit };

// Compared by a first and then b, the order the merge in ReportTriggers relies on. Join numbers
// are not reused, so a collider that leaves and comes back forms a new pair: the old one exits and
// the new one enters, even if nothing moved.
struct PairKey {
    uint64_t a, b;  // join order, a < b
    auto operator<=>(const PairKey&) const = default;
};

// Held by Ref, because a pair lives on from step to step and a handler may destroy either side
// before its report is delivered.
struct TriggerPair {
    PairKey key;
    Ref<Collider2D> a, b;
};

struct TriggerReport {
    TriggerKind kind;
    Ref<Collider2D> self, other;
};

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// The body-frame shape is recomputed through world space at each sync, so a moving body gives
// slightly different numbers every time. The tolerance keeps that rounding from rebuilding the
// fixture: a shift of 0.000004 keeps it, 0.00002 does not. The comparison is with the shape as
// built, so small shifts cannot add up unnoticed.
bool SameShape(const Collider2D::Shape& x, const Collider2D::Shape& y) {
    constexpr float eps = 1e-5f;
    auto near = [](float p, float q) { return std::fabs(p - q) <= eps; };
    if (x.circle != y.circle) return false;
    if (x.circle)
        return near(x.center.x, y.center.x) && near(x.center.y, y.center.y) && near(x.radius, y.radius);
    if (x.points.size() != y.points.size()) return false;
    for (size_t i = 0; i < x.points.size(); ++i)
        if (!near(x.points[i].x, y.points[i].x) || !near(x.points[i].y, y.points[i].y)) return false;
    return true;
}

// Twice the signed area; a polygon Box2D can take has a clear one.
float Area2(const std::vector<Vector2>& pts) {
    // Positive for counter-clockwise points; a 1 by 1 square around the origin adds 0.5 per edge
    // and gives 2.
    float s = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& p = pts[i];
        const Vector2& q = pts[(i + 1) % pts.size()];
        s += p.x * q.y - q.x * p.y;
    }
    return s;
}

// Asks that all corners turn the same way, in either winding. Nearly straight corners are skipped,
// so a point along an edge is allowed, while points all on one line leave the sign at 0 and fail.
// For (0,0), (4,0), (1,1), (0,4) the first turn is 4 and the second -8, so it is refused.
bool Convex(const std::vector<Vector2>& pts) {
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-9f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

}  // namespace

struct Physics2D::World {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<Collider2D*> colliders;  // join order; null once left
    std::vector<Rigidbody2D*> bodies;
    std::vector<TriggerPair> pairs;  // sorted by key
    // Exits of colliders that left since the last report; the next ReportTriggers sends them
    // first.
    std::vector<TriggerReport> pendingExits;
    uint64_t nextSeq = 1;
    bool dirty = false;

    // Erasing shifts the entries, so this must not run while a loop walks either list.
    void Compact() {
        if (!dirty) return;
        std::erase(colliders, nullptr);
        std::erase(bodies, nullptr);
        dirty = false;
    }
};

Physics2D::Physics2D() : m_world(std::make_unique<World>()) {}

Physics2D::~Physics2D() {
    // The hook's lambda refers to this object, so it has to go before the object does. m_engine is
    // null when Of never set the service up.
    if (m_engine) m_engine->RemovePhaseHook(m_hook);
    // Components that outlive the world must not reach into it.
    for (Collider2D* c : m_world->colliders)
        if (c) {
            c->m_world = nullptr;
            c->m_fixture = c->m_body = nullptr;
        }
    for (Rigidbody2D* rb : m_world->bodies)
        if (rb) {
            rb->m_world = nullptr;
            rb->m_body = nullptr;
        }
}

Physics2D& Physics2D::Of(Engine& engine) {
    Physics2D& p = engine.Service<Physics2D>();
    // m_engine doubles as the mark that the hook is in place, so it is added once. Enabling a
    // collider gets here through Current, which is enough to start the simulation.
    if (!p.m_engine) {
        p.m_engine = &engine;
        p.m_hook = engine.AddPhaseHook(FramePhase::FixedUpdate,
                                       [&p, &engine] { p.Simulate(engine.time().deltaTime); });
    }
    return p;
}

Physics2D* Physics2D::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void Physics2D::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) {
        Log::Warning("Physics2D: a fixed step of " + std::to_string(seconds) + " s refused; it stays " +
                     std::to_string(m_fixedDeltaTime) + " s.");
        return;
    }
    m_fixedDeltaTime = seconds;
}

void Physics2D::SetGravity(Vector2 g) {
    m_gravity = g;
    m_world->world.SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::SetPixelsPerUnit(float ppu) {
    if (!(ppu > 0)) {
        Log::Warning("Physics2D: pixels per unit must be above 0; it stays " +
                     std::to_string(m_pixelsPerUnit) + ".");
        return;
    }
    m_pixelsPerUnit = ppu;
    for (Collider2D* c : m_world->colliders)
        if (c) c->m_shapeDirty = true;
}

void Physics2D::Simulate(double deltaTime) {
    if (!(deltaTime > 0)) return;
    // Time short of a step is carried to the next frame: with a step of 0.02 s, a frame of 0.03 s
    // runs one step and leaves about 0.01 s, and another such frame then runs two if the cap
    // allows.
    m_accumulator += deltaTime;
    int steps = 0;
    // A little slack, so frames of exactly the step length do not drift into skipping one.
    const double due = m_fixedDeltaTime * (1 - 1e-6);
    while (m_accumulator >= due && steps < kMaxStepsPerFrame) {
        m_accumulator -= m_fixedDeltaTime;
        Step(m_fixedDeltaTime);
        ++steps;
    }
    // At the cap with a step still owed, the backlog is dropped: the simulation falls behind real
    // time instead of making each later frame dearer.
    if (steps == kMaxStepsPerFrame && m_accumulator >= due) m_accumulator = 0;
    // The slack can start a step slightly early, which leaves a tiny negative remainder.
    if (m_accumulator < 0) m_accumulator = 0;
}

void Physics2D::Step(float seconds) {
    // The order matters. Moves made by the game go in before the step, poses come out before the
    // triggers so that handlers see the transforms of this step, and compaction waits until the
    // handlers, which may add or remove components, are done.
    SyncToWorld();
    m_world->world.Step(seconds, 8, 3);
    ++m_stepCount;
    SyncFromWorld();
    ReportTriggers();
    m_world->Compact();
}

// ---- membership ----

void Physics2D::Add(Rigidbody2D* rb) {
    b2BodyDef def;
    Transform& t = rb->transform();
    Vector3 p = t.position();
    def.position.Set(p.x / m_pixelsPerUnit, p.y / m_pixelsPerUnit);
    def.angle = t.eulerZ() * kDegToRad;
    // A body that is not simulated stays in the world as a static one, so its colliders keep their
    // fixtures.
    def.type = rb->m_simulated ? ToB2(rb->m_type) : b2_staticBody;
    def.gravityScale = rb->m_gravityScale;
    // The way back from a Box2D body to its component, used by attachedRigidbody and when a
    // collider is removed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->m_body = m_world->world.CreateBody(&def);
    rb->m_world = this;
    // The pose the body was made with, so the next sync does not take it for a move.
    rb->m_lastPosition = p;
    rb->m_lastAngle = t.eulerZ();
    rb->m_massDirty = true;
    m_world->bodies.push_back(rb);
    // Colliders already in the world below it join it at the next step.
    for (Collider2D* c : m_world->colliders)
        if (c) c->m_shapeDirty = true;
}

void Physics2D::Remove(Rigidbody2D* rb) {
    if (!rb->m_body) return;
    b2Body* body = AsBody(rb->m_body);
    // Its colliders lose their fixtures with it; they move to a body of their own at the next step.
    for (Collider2D* c : m_world->colliders)
        if (c && c->m_body == body) {
            c->m_fixture = nullptr;
            c->m_body = nullptr;
            c->m_shapeDirty = true;
        }
    m_world->world.DestroyBody(body);
    rb->m_body = nullptr;
    rb->m_world = nullptr;
    for (auto& b : m_world->bodies)
        if (b == rb) b = nullptr;
    m_world->dirty = true;
}

void Physics2D::Add(Collider2D* c) {
    // No fixture is made yet. The next sync finds the body above the collider and builds the shape
    // from the transform as it is then.
    c->m_world = this;
    c->m_seq = m_world->nextSeq++;
    c->m_shapeDirty = true;
    m_world->colliders.push_back(c);
}

void Physics2D::Remove(Collider2D* c) {
    if (c->m_fixture) AsBody(c->m_body)->DestroyFixture(AsFixture(c->m_fixture));
    if (c->m_ownsBody && c->m_body) m_world->world.DestroyBody(AsBody(c->m_body));
    // Box2D recomputes a body's mass from the densities when a fixture goes, so the next sync has
    // to put m_mass back.
    if (!c->m_ownsBody && c->m_body)
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(AsBody(c->m_body)->GetUserData().pointer))
            rb->m_massDirty = true;
    c->m_fixture = c->m_body = nullptr;
    c->m_ownsBody = false;
    c->m_world = nullptr;
    // Its overlaps end: both sides hear the exit after the next step.
    auto& pairs = m_world->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->a == c || it->b == c) {
            m_world->pendingExits.push_back({TriggerKind::Exit, it->a, it->b});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& x : m_world->colliders)
        if (x == c) x = nullptr;
    m_world->dirty = true;
}

size_t Physics2D::ColliderCount() const {
    // Slots of colliders that left stay null until Compact, so the list's size would count too
    // many.
    return std::count_if(m_world->colliders.begin(), m_world->colliders.end(), [](auto* c) { return c; });
}
size_t Physics2D::BodyCount() const {
    // Includes the static bodies made for colliders without a Rigidbody2D.
    return static_cast<size_t>(m_world->world.GetBodyCount());
}

// ---- transforms in, poses out ----

void Physics2D::SyncToWorld() {
    // Three passes that build on each other: bodies take moved transforms, colliders are shaped
    // against those poses, and masses follow from the finished fixtures.
    const float ppu = m_pixelsPerUnit;
    for (Rigidbody2D* rb : m_world->bodies) {
        if (!rb || !rb->m_body) continue;
        b2Body* body = AsBody(rb->m_body);
        Transform& t = rb->transform();
        Vector3 p = t.position();
        float angle = t.eulerZ();
        // Only a pose changed from outside is pushed in. The stored values were read from the
        // transform itself, so an exact comparison works; without it each step would teleport
        // every body to where it already is.
        if (p.x != rb->m_lastPosition.x || p.y != rb->m_lastPosition.y || angle != rb->m_lastAngle) {
            body->SetTransform(b2Vec2(p.x / ppu, p.y / ppu), angle * kDegToRad);
            // A sleeping body is not simulated, so one moved into the air would hang there.
            body->SetAwake(true);
            rb->m_lastPosition = p;
            rb->m_lastAngle = angle;
        }
    }
    for (Collider2D* c : m_world->colliders) {
        if (!c) continue;
        Rigidbody2D* rb = c->gameObject()->GetComponentInParent<Rigidbody2D>();
        // A Rigidbody2D without a body is not in the world, so the search goes on from the parent
        // of its object.
        while (rb && !rb->m_body) {
            GameObject* up = rb->gameObject()->parent();
            rb = up ? up->GetComponentInParent<Rigidbody2D>() : nullptr;
        }
        Transform& t = c->transform();
        // Null means the collider needs a new static body. One it already owns is kept only while
        // no Rigidbody2D is found above; once one is, the bodies differ and the old fixture and
        // body are destroyed below.
        b2Body* want = rb ? AsBody(rb->m_body) : (c->m_ownsBody ? AsBody(c->m_body) : nullptr);
        if (c->m_body != want) {
            if (c->m_fixture) AsBody(c->m_body)->DestroyFixture(AsFixture(c->m_fixture));
            if (c->m_ownsBody && c->m_body) m_world->world.DestroyBody(AsBody(c->m_body));
            c->m_fixture = nullptr;
            c->m_body = nullptr;
            c->m_ownsBody = false;
            c->m_shapeDirty = true;
        }
        if (!want) {
            b2BodyDef def;
            def.type = b2_staticBody;
            want = m_world->world.CreateBody(&def);
            c->m_body = want;
            c->m_ownsBody = true;
            c->m_shapeDirty = true;
        }
        c->m_body = want;
        if (c->m_ownsBody) {
            Vector3 p = t.position();
            b2Vec2 pos(p.x / ppu, p.y / ppu);
            float angle = t.eulerZ() * kDegToRad;
            if (want->GetPosition() != pos || want->GetAngle() != angle) want->SetTransform(pos, angle);
        }
        // The shape in the body's frame, in physics units.
        Collider2D::Shape local = c->LocalShape();
        b2Vec2 bp = want->GetPosition();
        float ba = want->GetAngle();
        float cs = std::cos(-ba), sn = std::sin(-ba);
        // Takes the world point relative to the body and turns it back by the body's angle. With
        // the body at 90 degrees, a point 2 units above it has x = 0 and y = 2, cs = 0 and sn =
        // -1, and becomes (2, 0).
        auto toBody = [&](Vector2 lp) {
            Vector3 w = t.TransformPoint(Vector3(lp.x, lp.y, 0));
            float x = w.x / ppu - bp.x, y = w.y / ppu - bp.y;
            return Vector2(x * cs - y * sn, x * sn + y * cs);
        };
        Collider2D::Shape shape;
        shape.circle = local.circle;
        if (local.circle) {
            Vector3 s = t.lossyScale();
            shape.center = toBody(local.center);
            // Box2D has no ellipse, so the larger scale counts: radius 50 under scale (1, -2) at
            // 100 pixels per unit gives 1.
            shape.radius = local.radius * std::max(std::fabs(s.x), std::fabs(s.y)) / ppu;
        } else {
            for (Vector2 lp : local.points) shape.points.push_back(toBody(lp));
        }
        // An unchanged fixture is kept, since a new one would lose its contacts. The dirty flag
        // covers what the shape cannot show, such as a changed trigger setting or another body.
        if (c->m_fixture && !c->m_shapeDirty && SameShape(shape, c->m_builtShape)) continue;
        if (c->m_fixture) {
            AsBody(c->m_body)->DestroyFixture(AsFixture(c->m_fixture));
            c->m_fixture = nullptr;
        }
        c->m_shapeDirty = false;
        c->m_builtShape = shape;
        b2FixtureDef fd;
        fd.isSensor = c->m_isTrigger;
        // Only weights the fixtures of a body against each other; the last pass scales the sum to
        // m_mass.
        fd.density = 1;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // Both are declared outside the branches because fd.shape points at one of them until
        // CreateFixture copies it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (shape.circle) {
            if (!(shape.radius > 0)) continue;  // a point takes no part
            circle.m_p.Set(shape.center.x, shape.center.y);
            circle.m_radius = shape.radius;
            fd.shape = &circle;
        } else {
            const auto& pts = shape.points;
            // Checked before Set, which expects a valid polygon. With a slop of 0.005 the limit on
            // twice the area is 0.0001, a square with sides of about 0.007 physics units.
            if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices || !Convex(pts) ||
                std::fabs(Area2(pts)) < 4 * b2_linearSlop * b2_linearSlop) {
                Log::Warning("Collider2D on '" + c->name() + "': a polygon of " + std::to_string(pts.size()) +
                             " points that is not convex, too small or has more than " +
                             std::to_string(b2_maxPolygonVertices) + " points takes no part in physics.");
                continue;
            }
            std::vector<b2Vec2> v;
            for (Vector2 p : pts) v.emplace_back(p.x, p.y);
            polygon.Set(v.data(), static_cast<int32>(v.size()));
            fd.shape = &polygon;
        }
        c->m_fixture = want->CreateFixture(&fd);
        if (rb) rb->m_massDirty = true;
    }
    for (Rigidbody2D* rb : m_world->bodies) {
        if (!rb || !rb->m_body || !rb->m_massDirty) continue;
        rb->m_massDirty = false;
        b2Body* body = AsBody(rb->m_body);
        if (body->GetType() != b2_dynamicBody) {
            // Only dynamic bodies have a mass in Box2D, so the request is kept through static and
            // kinematic phases.
            rb->m_massDirty = true;  // again once it is dynamic
            continue;
        }
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        // Inertia grows with mass, so both take the same factor: fixtures weighing 4 with inertia
        // 2 and an m_mass of 10 give a factor of 2.5 and inertia 5. Without fixture mass the
        // factor stays 1 to avoid dividing by zero.
        float scale = md.mass > 0 ? rb->m_mass / md.mass : 1;
        md.I = md.I * scale;
        md.mass = rb->m_mass;
        body->SetMassData(&md);
    }
}

void Physics2D::SyncFromWorld() {
    const float ppu = m_pixelsPerUnit;
    for (Rigidbody2D* rb : m_world->bodies) {
        if (!rb || !rb->m_body) continue;
        b2Body* body = AsBody(rb->m_body);
        // The step does not move static bodies, so their transforms stay in charge.
        if (body->GetType() == b2_staticBody) continue;
        Transform& t = rb->transform();
        Vector3 p = t.position();
        b2Vec2 bp = body->GetPosition();
        // Physics knows no depth, so z is kept from the transform.
        t.SetPosition(Vector3(bp.x * ppu, bp.y * ppu, p.z));
        t.SetEulerZ(body->GetAngle() / kDegToRad);
        // Read back from the transform, not the body, since the conversion may round and the next
        // sync compares exactly.
        rb->m_lastPosition = t.position();
        rb->m_lastAngle = t.eulerZ();
    }
}

// ---- triggers ----

namespace {

struct AabbCollect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }
};

Collider2D* Owner(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

void Deliver(TriggerKind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    // Reports to one side of a pair: first the components of the collider's own object, then those
    // of its Rigidbody2D's object when that is another one.
    Collider2D* me = self.Get();
    if (!me) return;
    GameObject* go = me->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    std::vector<GameObject*> hearers{go};
    if (Rigidbody2D* rb = me->attachedRigidbody(); rb && rb->gameObject() != go)
        hearers.push_back(rb->gameObject());
    for (GameObject* h : hearers) {
        // Gathered before any call, because a handler may add or remove components while the list
        // is walked. Each one is checked again just before its turn.
        std::vector<Ref<Component>> listeners;
        for (auto& comp : h->Components())
            if (dynamic_cast<TriggerHandler2D*>(comp.get())) listeners.emplace_back(comp.get());
        for (auto& l : listeners) {
            Component* comp = l.Get();
            if (!comp || !comp->isActiveAndEnabled()) continue;
            // The far side may have gone in an earlier callback of this round.
            Collider2D* o = other.Get();
            // An exit still goes out with a null far side; an enter or stay has nothing to report
            // without one.
            if (kind != TriggerKind::Exit && !o) return;
            auto* handler = dynamic_cast<TriggerHandler2D*>(comp);
            const char* what = kind == TriggerKind::Enter  ? "OnTriggerEnter2D"
                               : kind == TriggerKind::Stay ? "OnTriggerStay2D"
                                                           : "OnTriggerExit2D";
            SafeCall(std::string(what) + " of " + comp->TypeName() + " on '" + comp->name() + "'", [&] {
                if (kind == TriggerKind::Enter)
                    handler->OnTriggerEnter2D(o);
                else if (kind == TriggerKind::Stay)
                    handler->OnTriggerStay2D(o);
                else
                    handler->OnTriggerExit2D(o);
            });
            // The handler may have destroyed the collider it was called for; the remaining
            // listeners then hear nothing.
            if (!self.Get()) return;
        }
    }
}

}  // namespace

void Physics2D::ReportTriggers() {
    // Overlaps are tested here instead of being taken from Box2D's contacts, which need at least
    // one dynamic body. That way two triggers on static bodies report each other too.
    std::vector<TriggerPair> now;
    AabbCollect query;
    for (Collider2D* a : m_world->colliders) {
        if (!a || !a->m_fixture) continue;
        b2Fixture* fa = AsFixture(a->m_fixture);
        query.found.clear();
        m_world->world.QueryAABB(&query, fa->GetAABB(0));
        for (b2Fixture* fb : query.found) {
            Collider2D* b = Owner(fb);
            // Both sides find each other in the query; only the one that joined first records the
            // pair, so it appears once.
            if (!b || b == a || b->m_seq <= a->m_seq) continue;
            if (!a->m_isTrigger && !b->m_isTrigger) continue;
            // Shapes of one body move as a unit and do not trigger each other.
            if (fa->GetBody() == fb->GetBody()) continue;
            if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                               fb->GetBody()->GetTransform()))
                continue;
            now.push_back({{a->m_seq, b->m_seq}, a, b});
        }
    }
    std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.key < y.key; });

    // Taking the list empties it, so exits queued by handlers during this round wait for the next
    // step.
    std::vector<TriggerReport> reports = std::exchange(m_world->pendingExits, {});
    const auto& before = m_world->pairs;
    // Merges two sorted lists: a key only in the old one exits, only in the new one enters, in
    // both stays. With 1-2 and 1-3 before and 1-3 and 2-3 now, 1-2 exits, 1-3 stays and 2-3
    // enters.
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            reports.push_back({TriggerKind::Exit, before[i].a, before[i].b});
            ++i;
        } else if (i == before.size() || now[j].key < before[i].key) {
            reports.push_back({TriggerKind::Enter, now[j].a, now[j].b});
            ++j;
        } else {
            reports.push_back({TriggerKind::Stay, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    // Stored before any handler runs, so a collider removed by a handler finds its new pairs here
    // and queues their exits. From here on `before` refers to the new list.
    m_world->pairs = std::move(now);
    for (const auto& r : reports) {
        Deliver(r.kind, r.self, r.other);
        Deliver(r.kind, r.other, r.self);
    }
}

// ---- queries ----

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    // Lets the query see moves and shape changes made since the last step, without advancing time.
    SyncToWorld();
    const float ppu = m_pixelsPerUnit;
    b2CircleShape probe;
    probe.m_p.SetZero();
    probe.m_radius = std::max(radius / ppu, 0.f);
    b2Transform at(b2Vec2(center.x / ppu, center.y / ppu), b2Rot(0));
    b2AABB box;
    probe.ComputeAABB(&box, at, 0);
    AabbCollect query;
    m_world->world.QueryAABB(&query, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : query.found) {
        Collider2D* c = Owner(f);
        if (!c) continue;
        // A radius of 0 or less asks about the point itself. The box query only gives candidates,
        // so each shape is tested exactly.
        bool hit = radius <= 0 ? f->TestPoint(at.p)
                               : b2TestOverlap(&probe, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
        if (hit) out.push_back(c);
    }
    // The query's order follows Box2D's tree; sorting by join order makes the result repeatable
    // and gives OverlapPoint the earliest collider.
    std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->m_seq < y->m_seq; });
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return OverlapCircleAll(point, 0);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
