/*
 * Passes each feature-gate question on to the call installed for it, looked up afresh every time,
 * so Install takes effect at once.
 */
#include "levels/catalogue/FunctionGates.h"

namespace {

FunctionGates::Calls& Installed() {
    static FunctionGates::Calls calls;
    return calls;
}

}  // namespace

void FunctionGates::Install(Calls calls) {
    Installed() = std::move(calls);
}

bool FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK type, bool showTip) {
    const auto& calls = Installed();
    // Without an installed check the answer is true whatever `showTip` says, and no toast appears.
    return calls.isOpen ? calls.isOpen(type, showTip) : true;
}

void FunctionGates::SetRecordFuncClicked(engine::GameObject* button, ENUM_FUNCTION_UNLOCK type) {
    if (const auto& calls = Installed(); calls.recordClicked) calls.recordClicked(button, type);
}

void FunctionGates::CheckFunctionOpenAndFirstOpen(engine::GameObject* button, ENUM_FUNCTION_UNLOCK type) {
    if (const auto& calls = Installed(); calls.checkMarks) calls.checkMarks(button, type);
}
