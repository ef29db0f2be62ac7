#pragma once
// The game controller's tutorial gate, as the windows of the level flow call it. The controller
// sits above this library, so it installs its calls here at start-up:
//
//   GuidanceGates::Install({.check = ..., .block = ..., .afterStep = ...});
//
// Until then no step is due, so a window built without the controller never starts the tutorial.
#include <functional>

class GuidanceGates {
public:
    struct Calls {
        // bCheckGuidance: whether step nStep is due (bFirst restarts an unfinished tutorial at 1);
        // it blocks UI clicks when it is, and unblocks them otherwise.
        std::function<bool(int nStep, bool bFirst)> check;
        // bIsBlockingUIClickEventWhileGuidance.
        std::function<void(bool block)> block;
        // AfterOneStepGuidance: "Guidance" + 1, clicks unblocked.
        std::function<void()> afterStep;
    };

    // Replaces the calls; a call left empty falls back to the default.
    static void Install(Calls calls);
    static void Reset() { Install({}); }

    static bool bCheckGuidance(int nStep, bool bFirst);
    static void bIsBlockingUIClickEventWhileGuidance(bool block);
    // Without the controller: "Guidance" + 1 in the preference store.
    static void AfterOneStepGuidance();
};
