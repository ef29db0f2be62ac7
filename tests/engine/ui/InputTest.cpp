/*
 * Feeds raw pointer, key and text events to InputBackend and checks what Input reports once a
 * frame has run. The events take effect in UIDriver::Frame, so the tests set up a frame's events
 * first and read the state afterwards. A release queued behind its own press is held back to the
 * next frame, which keeps both visible to code that polls once per frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// Sums up the current touches as "id:phase" pairs, or "none". The names are indexed by the phase's
// integer value, so they must stay in the order of the enum.
std::string Phases() {
    std::string out;
    for (const Touch& t : Input::touches()) {
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
    }
    return out.empty() ? "none" : out;
}

}  // namespace

TEST(Input, TouchPhasesFollowThePointerAndAnEndedTouchLastsOneFrame) {
    UIDriver ui;
    struct Step {
        std::function<void()> act;
        const char* phases;
    };
    // The steps share one driver, so each starts from the touches the step before left behind.
    const Step steps[] = {
        {[] {
             InputBackend::PointerDown(0, {100, 100});
         },
         "0:Began"},
        {[] {}, "0:Stationary"},
        {[] {
             InputBackend::PointerMove(0, {130, 140});
         },
         "0:Moved"},
        {[] {
             InputBackend::PointerMove(0, {130, 140});
         },
         "0:Stationary"},  // no distance, no move
        {[] {
             InputBackend::PointerDown(1, {500, 500});
         },
         "0:Stationary 1:Began"},
        {[] {
             InputBackend::PointerUp(0, {150, 150});
         },
         "0:Ended 1:Stationary"},
        {[] {}, "1:Stationary"},
        {[] { InputBackend::PointerCancel(1); }, "1:Canceled"},
        {[] {}, "none"},
    };
    int frame = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        s.act();
        ui.Frame();
        EXPECT_EQ(Phases(), s.phases);
    }
}

TEST(Input, TouchesCarryPositionDeltaAndStart) {
    UIDriver ui;
    InputBackend::PointerDown(3, {10, 20});
    ui.Frame();
    InputBackend::PointerMove(3, {15, 20});
    InputBackend::PointerMove(3, {30, 50});  // two moves in one frame add up
    ui.Frame();
    // The argument is an index into the current touches, not a finger id: finger 3 sits at index
    // 0.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.position, (Vector2{30, 50}));
    // Measured across both moves, from (10, 20) to (30, 50).
    EXPECT_EQ(t.deltaPosition, (Vector2{20, 30}));
    EXPECT_EQ(t.rawPosition, (Vector2{10, 20}));
    EXPECT_FLOAT_EQ(t.deltaTime, static_cast<float>(ui.frameSeconds()));
    // The mouse mirrors the first pointer.
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{30, 50}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press belongs to the earlier frame, so the button is held but no longer newly down.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a blank touch, no crash
}

TEST(Input, APressAndReleaseQueuedTogetherAreSeenInTwoFrames) {
    UIDriver ui;
    InputBackend::PointerDown(0, {1, 1});
    InputBackend::PointerMove(0, {2, 2});
    InputBackend::PointerUp(0, {3, 3});
    InputBackend::PointerDown(0, {9, 9});
    // A move in the frame of the press keeps the touch Began (at the moved-to point).
    ui.Frame();
    EXPECT_EQ(Phases(), "0:Began");
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{2, 2}));
    // A frame stops before an event that would hide a phase: the release waits for the second
    // frame, the new press for the third, and the fourth has nothing left to apply.
    const char* expected[] = {"0:Ended", "0:Began", "0:Stationary"};
    for (const char* phases : expected) {
        ui.Frame();
        EXPECT_EQ(Phases(), phases);
    }
}

TEST(Input, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    UIDriver ui;
    InputBackend::KeyDown(KeyCode::Escape);
    InputBackend::KeyUp(KeyCode::Escape);  // queued together: up waits a frame
    ui.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    ui.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // In the frame of the release the key already counts as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    ui.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());

    ui.Type("héllo");
    EXPECT_EQ(Input::inputString(), "héllo");
    InputBackend::KeyDown(KeyCode::Backspace);
    ui.Frame();
    // The text of the frame before is gone, and backspace arrives as a character.
    EXPECT_EQ(Input::inputString(), "\b");
    ui.Frame();
    EXPECT_EQ(Input::inputString(), "");
}
