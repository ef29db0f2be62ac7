/*
 * Checks the 2D physics layer through the engine's own objects: trigger reports, overlap queries,
 * body motion, fixed steps and loading from layouts. Most tests build a World, place boxes that
 * each carry a Journal, run one or more steps and compare the lines the journals wrote. Reports
 * come out of a step, so an object has to be moved before the step that should notice it. The
 * order of the expected lines is part of the check. Lengths are in world units, 100 to the metre,
 * while velocities and impulses use metres.
 */
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DLayouts.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Layouts.h"
#include "tests/support/LogCapture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// Writes each report as "<object> enter|stay|exit <other>" into a shared journal.
class Journal : public engine::Component, public engine::TriggerHandler2D {
public:
    std::vector<std::string>* lines = nullptr;
    // Optional hook that runs after the line is written; tests use it to act from within a report.
    std::function<void(const char*, Collider2D*)> also;
    void OnTriggerEnter2D(Collider2D* o) override { Note("enter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Note("stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("exit", o); }

private:
    // Both names are read before `also` runs, because the hook may destroy the very object this
    // journal sits on. Nothing here may touch a member after that call. A null `o` stands for a
    // collider that was destroyed since the overlap began.
    void Note(const char* what, Collider2D* o) {
        std::string other = o ? o->name() : "(gone)";
        std::string self = name();
        if (lines) lines->push_back(self + " " + what + " " + other);
        if (also) also(what, o);
    }
};

// `engine` is declared before `physics` because the reference is initialised from it. The boxes
// keep a pointer to `lines`, so a World must stay at one address while they report.
struct World {
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    Physics2D& physics = Physics2D::Of(engine);
    std::vector<std::string> lines;

    // Makes a box centred on `at`, with `size` as its full width and height. It gets no
    // Rigidbody2D; a test that needs one adds it afterwards.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(Vector3(at.x, at.y, 0));
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        go->AddComponent<Journal>()->lines = &lines;
        return go;
    }
    // Hands over the lines and leaves the journal empty, so each check sees only the reports since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

}  // namespace

TEST(Physics2D, TriggersEnterStayAndExitAcrossStepsOnBothSides) {
    World w;
    w.Box("cell", {0, 0}, {100, 100}, true);
    GameObject* piece = w.Box("piece", {300, 0}, {50, 50}, false);
    auto* rb = piece->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Switching simulation off stops the body from moving by itself, not its collider from being
    // noticed: the cases below still expect every kind of report.
    rb->SetSimulated(false);  // moved by its transform, as a dragged piece is

    struct Case {
        float x;
        std::vector<std::string> expected;
    };
    // The half widths are 50 and 25, so the boxes overlap while the piece is within 75 of the
    // cell. 60 is thus an enter, 20 and -40 are stays, and -200 is an exit. The last row enters
    // again, which shows that an ended pair starts afresh.
    const std::vector<Case> cases = {
        {300, {}},
        {60, {"cell enter piece", "piece enter cell"}},
        {20, {"cell stay piece", "piece stay cell"}},
        {-40, {"cell stay piece", "piece stay cell"}},
        {-200, {"cell exit piece", "piece exit cell"}},
        {-300, {}},
        {0, {"cell enter piece", "piece enter cell"}},
    };
    for (const auto& c : cases) {
        piece->transform().SetPosition(Vector3(c.x, 0, 0));
        w.physics.Step(w.physics.fixedDeltaTime());
        EXPECT_EQ(w.Take(), c.expected) << "piece at x = " << c.x;
    }
    // Going out of the world ends the overlap: both sides hear it after the next step.
    piece->SetActive(false);
    w.physics.Step(w.physics.fixedDeltaTime());
    // The last row left the two overlapping. Only the cell's line is expected, since the
    // deactivated piece writes none.
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"cell exit piece"}));
}

TEST(Physics2D, ShapesFollowTheirObjectsScaleAndRotation) {
    World w;
    w.Box("cell", {0, 0}, {20, 20}, true);
    GameObject* holder = GameObject::Create("holder");
    GameObject* piece = w.Box("piece", {0, 0}, {20, 20}, false);
    piece->SetParent(holder);
    // Set after SetParent, so the 30 is measured in the holder's space and shrinks with its scale.
    piece->transform().SetLocalPosition(Vector3(30, 0, 0));
    // At half scale the piece spans 10 to 20 and the cell ends at 10, so they just meet, and that
    // counts as an overlap. If the scale changed only the size, the piece would span 25 to 35 and
    // stay apart.
    holder->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));  // the piece now sits at x = 15, 10 wide
    w.physics.Step(0.02f);
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"cell enter piece", "piece enter cell"}));
    holder->transform().SetLocalScale(Vector3(1, 1, 1));  // back at x = 30: apart
    w.physics.Step(0.02f);
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"cell exit piece", "piece exit cell"}));
}

TEST(Physics2D, TwoSolidCollidersReportNothing) {
    World w;
    w.Box("a", {0, 0}, {100, 100}, false);
    // The boxes share 90 units of width, so the silence comes from neither being a trigger, not
    // from a gap.
    w.Box("b", {10, 0}, {100, 100}, false);
    w.physics.Step(0.02f);
    EXPECT_TRUE(w.Take().empty());
}

TEST(Physics2D, OverlapQueriesFindTheShapesUnderAPointOrCircle) {
    World w;
    GameObject* hex = GameObject::Create("hex");
    hex->transform().SetPosition(Vector3(200, 100, 0));
    // Unturned, the hexagon has flat edges at top and bottom, 50 * cos(30°) = 43.3 from its
    // centre. The turn puts a corner at the top, 50 away, and flat edges at the sides. So (200,
    // 145), 45 above the centre, is inside only because the rotation is applied.
    hex->transform().SetEulerZ(30);
    auto* poly = hex->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> pts;
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 3;
        pts.push_back({50 * std::cos(a), 50 * std::sin(a)});
    }
    poly->SetPoints(pts);
    poly->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("ball");
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetRadius(40);
    // The object stays at the origin and only the offset moves the circle; that is why the point
    // (0, 0) must find nothing.
    circle->SetOffset({-100, 0});  // centred at (-100, 0)

    struct Case {
        Vector2 point;
        std::vector<Collider2D*> expected;
    };
    // No step runs in this test, so the queries have to see the shapes as they were just set. The
    // circle reaches from -140 to -60 along x, which puts -139 inside and -141 outside.
    const std::vector<Case> cases = {
        {{200, 100}, {poly}},  {{200, 145}, {poly}},  // below the flat top edge once turned by 30 degrees
        {{247, 100}, {}},                             // past the flat right edge (43.3 from the centre)
        {{-100, 0}, {circle}}, {{-139, 0}, {circle}}, {{-141, 0}, {}}, {{0, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.physics.OverlapPointAll(c.point), c.expected) << c.point.x << ", " << c.point.y;
        // Asks the polygon alone; it must agree with the world query, so it is true exactly in the
        // rows that expect `poly`.
        EXPECT_EQ(poly->OverlapPoint(c.point), c.expected == std::vector<Collider2D*>{poly});
    }
    // Both centres are 158.1 from (50, 50). The circle is reached because 120 + 40 = 160, and the
    // hexagon because the 38.1 left over is less than its smallest half width of 43.3.
    EXPECT_EQ(w.physics.OverlapCircleAll({50, 50}, 120), (std::vector<Collider2D*>{poly, circle}));
    EXPECT_EQ(w.physics.OverlapPoint({0, 0}), nullptr);
}

TEST(Physics2D, BodiesFallUnderTheirGravityScaleAndTakeImpulses) {
    World w;
    auto body = [&](const char* name, float x, float scale) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(Vector3(x, 0, 0));
        go->AddComponent<CircleCollider2D>()->SetRadius(10);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(scale);
        return rb;
    };
    Rigidbody2D* one = body("one", 0, 1);
    Rigidbody2D* two = body("two", 100, 2);
    Rigidbody2D* none = body("none", 200, 0);
    Rigidbody2D* kin = body("kinematic", 300, 1);
    // Keeps its gravity scale of 1, so staying at height 0 below is due to the kinematic type
    // alone.
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    for (int i = 0; i < 50; ++i) w.physics.Step(0.02f);  // one second
    float y1 = one->transform().position().y, y2 = two->transform().position().y;
    // s = g t^2 / 2 = 4.9 m = 490 units, give or take the integrator's step
    EXPECT_NEAR(y1, -490.5f, 15);
    // The ratio cancels the integrator's error, which affects both falls alike, so it can be held
    // to a far tighter tolerance than the distance itself.
    EXPECT_NEAR(y2 / y1, 2, 0.01);
    EXPECT_FLOAT_EQ(none->transform().position().y, 0);
    EXPECT_FLOAT_EQ(kin->transform().position().y, 0);

    // Unit mass: an impulse of 3 upward adds 3 m/s at once.
    none->SetMass(1);
    // The velocity is read back without a step in between: an impulse acts at once, by impulse /
    // mass = 3 / 1. This body has a gravity scale of 0, so nothing else moves it vertically in the
    // next step.
    none->AddForce({0, 3}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(none->velocity().y, 3, 1e-4);
    none->AddTorque(1, engine::ForceMode2D::Impulse);
    EXPECT_GT(none->angularVelocity(), 0);
    w.physics.Step(0.02f);
    EXPECT_NEAR(none->transform().position().y, 6, 0.01);  // 3 m/s for 0.02 s = 0.06 m
    EXPECT_NE(none->transform().eulerZ(), 0);

    // A body that is not simulated stays put and ignores impulses.
    two->SetSimulated(false);
    float held = two->transform().position().y;
    two->AddForce({0, 100}, engine::ForceMode2D::Impulse);
    w.physics.Step(0.02f);
    EXPECT_FLOAT_EQ(two->transform().position().y, held);
}

TEST(Physics2D, StepsRunInTheFramesFixedStepSlot) {
    World w;
    w.engine.Tick(0.05);  // two steps of 0.02, 0.01 carried
    EXPECT_EQ(w.physics.stepCount(), 2u);
    w.engine.Tick(0.01);  // the carried 0.01 completes a third
    EXPECT_EQ(w.physics.stepCount(), 3u);
    w.engine.time().timeScale = 0;  // paused game time runs no steps
    // At normal speed 0.1 s would be five steps, so an unchanged count proves the pause.
    w.engine.Tick(0.1);
    EXPECT_EQ(w.physics.stepCount(), 3u);
    w.engine.time().timeScale = 1;
    // Triggers are reported before the frame's Update, as the frame order has it.
    std::vector<std::string> order;
    struct Probe : engine::Component {
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("update"); }
    };
    // The boxes are made only now, so the ticks above left no reports behind and the next tick
    // brings their first overlap.
    w.Box("a", {0, 0}, {10, 10}, true)->AddComponent<Probe>()->order = &order;
    GameObject* b = w.Box("b", {0, 0}, {10, 10}, false);
    // Only `b` is hooked, so the pair adds a single "enter" to `order` although both sides are
    // told.
    b->GetComponent<Journal>()->also = [&](const char* what, Collider2D*) { order.push_back(what); };
    w.engine.Tick(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "update"}));
}

TEST(Physics2D, ABodyRemovedInsideItsOwnCallbackEndsItsReports) {
    World w;
    w.Box("cell", {0, 0}, {100, 100}, true);
    GameObject* other = w.Box("other", {0, 0}, {100, 100}, true);
    GameObject* piece = w.Box("piece", {0, 0}, {100, 100}, false);
    piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // Destroys the piece from inside its own report, while the step still has reports to hand out.
    // All three boxes overlap, so the pairs are (cell, other), (cell, piece) and (other, piece).
    piece->GetComponent<Journal>()->also = [&](const char*, Collider2D*) {
        GameObject::DestroyImmediate(piece);
    };
    w.physics.Step(0.02f);
    // The piece heard its first report and was gone: the cell had heard its side of that pair, and
    // the later report of the pair (other, piece) was dropped.
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"cell enter other", "other enter cell", "cell enter piece",
                                                  "piece enter cell"}));
    // The collider is gone from the count at once, without waiting for another step.
    EXPECT_EQ(w.physics.ColliderCount(), 2u);
    // Its overlaps end with the next step; the survivors go on.
    w.physics.Step(0.02f);
    // Exits come before stays in this step, and the destroyed collider is passed as null, which
    // the journal writes as "(gone)".
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"cell exit (gone)", "other exit (gone)", "cell stay other",
                                                  "other stay cell"}));
    (void)other;
}

TEST(Physics2D, APolygonBox2DCannotTakeIsRefusedWithALogLine) {
    World w;
    testsupport::LogCapture log;
    GameObject* go = GameObject::Create("bent");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // The point (10, 10) lies on the inner side of the line from (100, 0) to (0, 100), which dents
    // the outline.
    poly->SetPoints({{0, 0}, {100, 0}, {10, 10}, {0, 100}});  // not convex
    poly->SetIsTrigger(true);
    // The probe covers 3 to 7 on both axes, inside the outline, and its partner is set as a
    // trigger. It would write an enter if the polygon had been accepted in any form, so an empty
    // journal shows that no shape was made.
    w.Box("probe", {5, 5}, {4, 4}, false);
    w.physics.Step(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not convex"));
    EXPECT_TRUE(w.Take().empty());
    EXPECT_TRUE(w.physics.OverlapPointAll({5, 5}).size() == 1);  // the probe alone
}

TEST(Physics2D, LayoutsCarryBodiesAndCollidersIntoTheirCopies) {
    World w;
    // Comes before Build because the layout names its component types as plain strings.
    engine::RegisterPhysics2DComponents();
    engine::RegisterPhysics2DComponents();  // a second call changes nothing
    // Starts capturing before Build, so the warning about the unknown property is caught.
    testsupport::LogCapture log;
    auto layout = nlohmann::ordered_json::parse(R"({
      "name": "Cell",
      "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "simulated": false, "gravityScale": 2, "mass": 3},
                     {"type": "CircleCollider2D", "isTrigger": true, "radius": 42, "offset": [1, 2]}],
      "children": [{"name": "Edge", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [10, 0], [0, 10]]},
                                                  {"type": "BoxCollider2D", "size": [4, 6], "radius": 3}]}]})");
    GameObject* asset = engine::Layouts::Build(layout, "cell");
    ASSERT_NE(asset, nullptr);
    // The checks read the copy, not the asset, so each value has to survive both the parsing and
    // the instantiation.
    GameObject* go = GameObject::Instantiate(asset);
    auto* rb = go->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(rb->simulated());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    // The body exists as soon as the copy does, before any step has run.
    EXPECT_TRUE(rb->HasBody());
    auto* circle = go->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_FLOAT_EQ(circle->radius(), 42);
    EXPECT_EQ(circle->offset(), (Vector2{1, 2}));
    EXPECT_EQ(go->Find("Edge")->GetComponent<PolygonCollider2D>()->points().size(), 3u);
    // The unknown `radius` on this box costs only a warning; the size given beside it is still
    // applied.
    EXPECT_EQ(go->Find("Edge")->GetComponent<BoxCollider2D>()->size(), (Vector2{4, 6}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "radius"));  // no such property on a box
    w.physics.Step(0.02f);
    // The child's colliders join the body above them.
    EXPECT_EQ(go->Find("Edge")->GetComponent<PolygonCollider2D>()->attachedRigidbody(), rb);
}
