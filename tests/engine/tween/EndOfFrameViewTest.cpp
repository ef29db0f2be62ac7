// A task waiting for the end of the frame sees the frame as it will be drawn: tweens have
// stepped and layouts have been rebuilt for what this frame's hooks changed.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;

namespace {

struct Seen {
    float tweenX = -1;
    float addedRowTop = -1;  // from the box's top edge; -1 when not laid out yet
};

// Adds a row to the box in its Update, then reads the frame at its end.
struct Watcher : Component {
    GameObject* box = nullptr;
    RectTransform* moving = nullptr;
    testsupport::UIDriver* ui = nullptr;
    Seen seen;
    bool added = false;
    void Update() override {
        if (added) return;
        added = true;
        ui->AddImage("Added", {300, 300}, {100, 40}, box);
        StartCoroutine(ReadAtEnd());
    }
    Task ReadAtEnd() {
        co_await EndOfFrame();
        seen.tweenX = moving->anchoredPosition().x;
        const Rect b = RectTransform::Of(box)->worldRect();
        const Rect r = RectTransform::Of(box->transform().Find("Added")->gameObject())->worldRect();
        seen.addedRowTop = b.yMax() - r.yMax();
    }
};

TEST(EndOfFrameView, AnEndOfFrameTaskSeesThisFramesTweensAndLayout) {
    testsupport::UIDriver ui;
    GameObject* box = ui.Add("Box", {}, {400, 400});
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(0);
    group->SetChildForceExpandHeight(false);
    ui.AddImage("First", {}, {100, 60}, box);
    auto* moving = RectTransform::Of(ui.Add("Moving"));
    ui.Frame();

    Tween::AnchorPos(*moving, {200, 0}, 1).SetEase(Ease::Linear);
    auto* w = ui.Add("Watcher")->AddComponent<Watcher>();
    w->box = box;
    w->moving = moving;
    w->ui = &ui;
    ui.engine().Tick(0.25);
    EXPECT_FLOAT_EQ(w->seen.tweenX, 50) << "the tween's step of this frame";
    EXPECT_FLOAT_EQ(w->seen.addedRowTop, 60) << "the row added this frame, already stacked";
}

}  // namespace
