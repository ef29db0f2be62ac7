#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;
using uitest::DragRecorder;
using uitest::EventLog;
using uitest::PointerRecorder;
using Events = std::vector<std::string>;

namespace {

struct Row {
    UIDriver ui;
    EventLog log = uitest::NewLog();
    Vector2 a, b, c, gap;
    Row() {
        for (auto [name, x] : {std::pair{"A", -300.f}, {"B", 0.f}, {"C", 300.f}})
            ui.AddImage(name, {x, 0}, {200, 200})->AddComponent<PointerRecorder>(log);
        a = ui.CenterOf("A");
        b = ui.CenterOf("B");
        c = ui.CenterOf("C");
        gap = {a.x, a.y + 400};
    }
    Events Take() {
        Events e = *log;
        log->clear();
        return e;
    }
};

}  // namespace

TEST(PointerEvents, ADragAcrossThreeTargetsEntersAndExitsEachAndReleasesToThePressedOne) {
    Row r;
    r.ui.Press(r.a);
    EXPECT_EQ(r.Take(), (Events{"A:Enter", "A:Down"}));
    r.ui.MoveTo(r.b);
    EXPECT_EQ(r.Take(), (Events{"A:Exit", "B:Enter"}));
    r.ui.MoveTo(r.c);
    EXPECT_EQ(r.Take(), (Events{"B:Exit", "C:Enter"}));
    // Up goes to A, which took the down; released over C, so nobody is clicked.
    r.ui.Release(r.c);
    EXPECT_EQ(r.Take(), (Events{"A:Up", "C:Exit"}));

    // Back over the pressed target before the release: that is a click.
    r.ui.Drag({r.b, r.c, r.b});
    EXPECT_EQ(r.Take(), (Events{"B:Enter", "B:Down", "B:Exit", "C:Enter", "C:Exit", "B:Enter", "B:Up",
                                "B:Click", "B:Exit"}));

    // Pressed on nothing, released on A: no down, no up, no click, only hovering.
    r.ui.Drag({r.gap, r.a});
    EXPECT_EQ(r.Take(), (Events{"A:Enter", "A:Exit"}));
}

TEST(PointerEvents, EventsBubbleToTheNearestHandlerAndEnterGoesToEveryAncestor) {
    UIDriver ui;
    auto log = uitest::NewLog();
    GameObject* card = ui.AddImage("Card", {}, {400, 400});
    card->AddComponent<PointerRecorder>(log);
    GameObject* icon = ui.AddImage("Icon", {}, {100, 100}, card);  // no handlers of its own
    GameObject* badge = ui.AddImage("Badge", {}, {40, 40}, icon);
    badge->AddComponent<PointerRecorder>(log);

    ui.TapAt(ui.CenterOf(icon) + Vector2{35, 0});  // on the icon, beside the badge
    EXPECT_EQ(*log, (Events{"Card:Enter", "Card:Down", "Card:Up", "Card:Click", "Card:Exit"}));
    log->clear();
    // From the badge out to the card's own area: only the badge is left.
    ui.Drag({ui.CenterOf(badge), ui.CenterOf(card) + Vector2{150, 150}});
    EXPECT_EQ(*log,
              (Events{"Badge:Enter", "Card:Enter", "Badge:Down", "Badge:Exit", "Badge:Up", "Card:Exit"}));
}

TEST(PointerEvents, DragsStartAfterTheThresholdAndTakeThePressAwayFromOthers) {
    UIDriver ui;
    auto log = uitest::NewLog();
    GameObject* list = ui.AddImage("List", {}, {600, 600});
    list->AddComponent<DragRecorder>(log);
    GameObject* item = ui.AddImage("Item", {}, {200, 200}, list);
    item->AddComponent<PointerRecorder>(log);
    Vector2 p = ui.CenterOf(item);

    ui.eventSystem()->SetPixelDragThreshold(100);
    ui.Press(p);
    ui.MoveTo(p + Vector2{0, 60});  // under the threshold: still a press of the item
    EXPECT_EQ(*log, (Events{"Item:Enter", "List:Enter", "Item:Down"}));
    log->clear();
    ui.MoveTo(p + Vector2{0, 100});  // at the threshold: the list takes the drag, the item gets its up now
    EXPECT_EQ(*log, (Events{"List:BeginDrag", "Item:Up", "List:Drag"}));
    log->clear();
    ui.Release(p + Vector2{0, 100});
    // Released over the item but the press was taken: no click; the drag ends with a drop there.
    EXPECT_EQ(*log, (Events{"List:Drop", "List:EndDrag", "Item:Exit", "List:Exit"}));
}

TEST(PointerEvents, SwitchingInputOffEndsPressesAndIgnoresTouchesUntilTheyStartAgain) {
    Row r;
    GameObject* es = r.ui.eventSystem()->gameObject();
    r.ui.Press(r.a);
    r.Take();
    es->SetActive(false);
    EXPECT_EQ(r.Take(), (Events{"A:Up", "A:Exit"}));
    r.ui.MoveTo(r.b);
    EXPECT_TRUE(r.Take().empty());
    // A touch that began while input was off stays ignored after it comes back.
    es->SetActive(true);
    r.ui.MoveTo(r.c);
    r.ui.Release(r.c);
    EXPECT_TRUE(r.Take().empty());
    r.ui.Tap("C");
    EXPECT_EQ(r.Take(), (Events{"C:Enter", "C:Down", "C:Up", "C:Click", "C:Exit"}));
}

namespace {
class Thrower : public Cloneable<Thrower, UIBehaviour>, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST(PointerEvents, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    UIDriver ui;
    testsupport::LogCapture logs;
    auto log = uitest::NewLog();
    GameObject* box = ui.AddImage("Box", {}, {200, 200});
    box->AddComponent<Thrower>();
    box->AddComponent<PointerRecorder>(log);
    ui.Tap("Box");
    EXPECT_EQ(*log, (Events{"Box:Enter", "Box:Down", "Box:Up", "Box:Click", "Box:Exit"}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
}

TEST(PointerEvents, SelectionMovesWithPressesAndTheSelectedObjectIsUpdatedEachFrame) {
    UIDriver ui;
    auto log = uitest::NewLog();
    ui.AddImage("Field", {-200, 0}, {200, 200})->AddComponent<DragRecorder>(log);
    ui.AddImage("Other", {200, 0}, {200, 200});
    ui.eventSystem()->SetSelectedGameObject(ui.Find("Field"));
    ui.Frame(2);
    EXPECT_EQ(*log, (Events{"Field:Select", "Field:UpdateSelected", "Field:UpdateSelected"}));
    log->clear();
    // A press on something that cannot be selected clears the selection.
    ui.Press(ui.CenterOf("Other"));
    EXPECT_EQ(*log, (Events{"Field:UpdateSelected", "Field:Deselect"}));
    EXPECT_EQ(ui.eventSystem()->currentSelectedGameObject(), nullptr);
}

TEST(PointerEvents, TwoFingersAreSeparatePointers) {
    Row r;
    r.ui.Press(r.a, 0);
    r.ui.Press(r.c, 1);
    r.ui.Release(r.a, 0);
    r.ui.Release(r.c, 1);
    EXPECT_EQ(r.Take(), (Events{"A:Enter", "A:Down", "C:Enter", "C:Down", "A:Up", "A:Click", "A:Exit", "C:Up",
                                "C:Click", "C:Exit"}));
}
