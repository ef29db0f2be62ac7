#pragma once
// A text that counts down, once a second, to the end of the current UTC day by the
// server-corrected clock, after a head ("Next in" and a line break on the sign-in window).
// TimeButton is the button around one that the sign-in window shows instead of its video
// button once today's sign-ins are used.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class NextLeftTimeController : public engine::Cloneable<NextLeftTimeController> {
public:
    // Set with the layout.
    engine::Ref<engine::Text> _timeText;
    std::string _textHead;
    // Fired with the controller after the head changed (a layout's re-fit); may be empty.
    engine::NotCopied<std::function<void(NextLeftTimeController*)>> _updateHeadCallBack;
    float _time = 0;

    void UpdateHeadText(const std::string& texthead);
    std::string GetTimeText() const;

    template <class V>
    void Fields(V& v) {
        v("_timeText", _timeText);
    }

protected:
    void Update() override;
};

class TimeButton : public engine::Cloneable<TimeButton> {
public:
    static constexpr const char* NEXT_TIME_TERM = "Next Time";

    // Set with the layout.
    engine::Ref<NextLeftTimeController> controller;

    void ChangeButtonState(bool isOpen);

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
    }
};
