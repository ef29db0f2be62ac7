#pragma once
// Status-bar control of another platform; here every call does nothing.
#include "engine/core/Component.h"

class IOSStatusBarManager : public engine::Cloneable<IOSStatusBarManager> {
public:
    enum class BarStyle { Default, LightContent };
    enum class BarAnim { None, Fade, Slide };

    void Show(bool /*show*/) {}
    void SetBarStyle(BarStyle /*style*/) {}
    void SetBarAnim(BarAnim /*anim*/) {}
};
