#pragma once
// A text that counts down, once a second, to an end time in seconds since 1970 (by the device's
// UTC clock less 10 s) and calls its callback once when the time is up. A view disabled before
// then forgets the callback: it never runs unless Init is called again.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LeftTimeView : public engine::Cloneable<LeftTimeView> {
public:
    // Set with the layout.
    engine::Ref<engine::Text> _timeText;

    double endTime = 0;
    engine::NotCopied<std::function<void()>> endTimeCall;
    bool canRun = false;
    float _time = 0;

    void Init(double end, std::function<void()> onEnd);

    template <class V>
    void Fields(V& v) {
        v("_timeText", _timeText);
    }

protected:
    void Update() override;
    void OnDisable() override;
};
