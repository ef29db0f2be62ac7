#pragma once
// The rate prompt (RateAppWindow, 17), opened by the settlement pacing. Rating sends the player
// to the store page and marks the trip, so that coming back pays one hint item once; closing
// changes nothing.
//
// The pacing stands above the backend and installs what the rate press tells it:
//
//   RateAppWindow::GetPacing().markGoneToStore = [] { TriggerController::Instance()->goto_RateApp = true; };
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class RateAppWindow : public engine::Cloneable<RateAppWindow, BaseUIWindow> {
public:
    struct Pacing {
        std::function<void()> markGoneToStore;  // the player left for the store from here
        std::function<void()> countRate;        // one more rate today, stored under "admodel"
    };
    static Pacing& GetPacing();

    RateAppWindow() = default;
    RateAppWindow(const RateAppWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> get_button;
    engine::Ref<engine::Button> close_button;

    void gotoRateApp();
    void Close();

    template <class V>
    void Fields(V& v) {
        v("get_button", get_button);
        v("close_button", close_button);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
