#pragma once
// The game controller's feature gates, as the windows of the level flow call them. The game
// controller sits above this library, so it installs its three calls here at start-up:
//
//   FunctionGates::Install({.isOpen = ..., .recordClicked = ..., .checkMarks = ...});
//
// Until then every feature reads as open and the marks are left as the layout has them.
#include <functional>

#include "engine/core/GameObject.h"
#include "levels/types/FunctionUnlock.h"

class FunctionGates {
public:
    struct Calls {
        // bIsFunctionOpen: whether the feature is open; with showTip, a closed one shows its toast.
        std::function<bool(ENUM_FUNCTION_UNLOCK, bool showTip)> isOpen;
        // SetRecordFuncClicked: the first press on the feature's button.
        std::function<void(engine::GameObject* button, ENUM_FUNCTION_UNLOCK)> recordClicked;
        // CheckFunctionOpenAndFirstOpen: the lock and highlight marks of the feature's button.
        std::function<void(engine::GameObject* button, ENUM_FUNCTION_UNLOCK)> checkMarks;
    };

    // Replaces the calls; a call left empty falls back to the default.
    static void Install(Calls calls);
    static void Reset() { Install({}); }

    static bool bIsFunctionOpen(ENUM_FUNCTION_UNLOCK type, bool showTip);
    static void SetRecordFuncClicked(engine::GameObject* button, ENUM_FUNCTION_UNLOCK type);
    static void CheckFunctionOpenAndFirstOpen(engine::GameObject* button, ENUM_FUNCTION_UNLOCK type);
};
