/*
 * Forwards tutorial questions to installed callbacks and supplies a fallback for each one left
 * empty. The set lives in one function-local static, so it exists by the time the first caller
 * needs it.
 */
#include "levels/tutorial/GuidanceGates.h"

#include "engine/storage/PlayerPrefs.h"

namespace {

GuidanceGates::Calls& Installed() {
    static GuidanceGates::Calls calls;
    return calls;
}

}  // namespace

void GuidanceGates::Install(Calls calls) {
    Installed() = std::move(calls);
}

bool GuidanceGates::bCheckGuidance(int nStep, bool bFirst) {
    const auto& calls = Installed();
    return calls.check ? calls.check(nStep, bFirst) : false;
}

void GuidanceGates::bIsBlockingUIClickEventWhileGuidance(bool block) {
    // With no callback installed this does nothing, and click blocking stays as it was.
    if (const auto& calls = Installed(); calls.block) calls.block(block);
}

void GuidanceGates::AfterOneStepGuidance() {
    if (const auto& calls = Installed(); calls.afterStep) {
        calls.afterStep();
        return;
    }
    // A missing key reads as step 1, so the first call stores 2.
    engine::PlayerPrefs::SetInt("Guidance", engine::PlayerPrefs::GetInt("Guidance", 1) + 1);
    engine::PlayerPrefs::Save();
}
