/*
 * Copies layout properties onto 2D physics components through callbacks handed to
 * ComponentRegistry. A setter runs only when the lookup of its key returns true, so a key the
 * layout leaves out keeps the component's current value. The collider callbacks run ApplyCollider
 * first for the shared settings, then read the one property that gives their own shape.
 */
#include "engine/physics2d/Physics2DLayouts.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

void ApplyBody(Rigidbody2D& rb, LayoutProps& p) {
    // Starts from the current type, so the variable holds a valid value whether or not the lookup
    // writes to it.
    RigidbodyType2D type = rb.bodyType();
    if (p.GetEnum("bodyType", type,
                  {{"Dynamic", RigidbodyType2D::Dynamic},
                   {"Kinematic", RigidbodyType2D::Kinematic},
                   {"Static", RigidbodyType2D::Static}}))
        rb.SetBodyType(type);
    bool b;
    float f;
    if (p.Get("simulated", b)) rb.SetSimulated(b);
    if (p.Get("gravityScale", f)) rb.SetGravityScale(f);
    if (p.Get("mass", f)) rb.SetMass(f);
}

void ApplyCollider(Collider2D& c, LayoutProps& p) {
    bool b;
    Vector2 v;
    if (p.Get("isTrigger", b)) c.SetIsTrigger(b);
    if (p.Get("offset", v)) c.SetOffset(v);
}

}  // namespace

void RegisterPhysics2DComponents() {
    static std::once_flag once;
    // A second thread arriving during the first call waits here, so it too returns with the types
    // registered.
    std::call_once(once, [] {
        using R = ComponentRegistry;
        R::Register<Rigidbody2D>("Rigidbody2D", ApplyBody);
        R::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, LayoutProps& p) {
            ApplyCollider(c, p);
            float r;
            if (p.Get("radius", r)) c.SetRadius(r);
        });
        R::Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, LayoutProps& p) {
            ApplyCollider(c, p);
            std::vector<Vector2> pts;
            if (p.Get("points", pts)) c.SetPoints(std::move(pts));
        });
        R::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, LayoutProps& p) {
            ApplyCollider(c, p);
            Vector2 s;
            if (p.Get("size", s)) c.SetSize(s);
        });
    });
}

}  // namespace engine
