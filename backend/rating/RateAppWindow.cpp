/*
 * Connects the rate prompt's two buttons to their actions while the window is enabled. Disabling
 * removes the same listeners, so a window enabled again does not answer one press twice. The rate
 * press reports through two hooks in one shared Pacing, and a hook that is empty is skipped.
 */
#include "backend/rating/RateAppWindow.h"

#include "backend/rating/RateApp.h"
#include "engine/core/Log.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/ui/WindowSounds.h"

RateAppWindow::Pacing& RateAppWindow::GetPacing() {
    // Built on the first call and shared by all windows; the reference lets the installer's
    // assignments last.
    static Pacing pacing;
    return pacing;
}

void RateAppWindow::Awake() {
    BaseUIWindow::Awake();
    if (!get_button || !close_button)
        engine::Log::Error("RateAppWindow: the layout lacks its get_button or close_button");
}

void RateAppWindow::OnEnable() {
    if (auto* b = get_button.Get()) b->onClick().AddListener(this, &RateAppWindow::gotoRateApp);
    if (auto* b = close_button.Get()) b->onClick().AddListener(this, &RateAppWindow::Close);
}

void RateAppWindow::OnDisable() {
    if (auto* b = get_button.Get()) b->onClick().RemoveListener(this, &RateAppWindow::gotoRateApp);
    if (auto* b = close_button.Get()) b->onClick().RemoveListener(this, &RateAppWindow::Close);
}

void RateAppWindow::Close() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

void RateAppWindow::gotoRateApp() {
    AnalyticsEvents::LogEventTotal("rate_us", "action", "show", false);
    // Marked before the store opens: the app may be paused by the very next call.
    if (auto& mark = GetPacing().markGoneToStore) mark();
    RateApp::RateUs();
    if (auto& count = GetPacing().countRate) count();
    CloseSelf();
}
