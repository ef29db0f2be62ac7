#pragma once
// The background behind every window (BackGround_Page); base behaviour only.
#include "framework/ui/BaseUIWindow.h"

class BackGroundWindow : public engine::Cloneable<BackGroundWindow, BaseUIWindow> {
public:
    BackGroundWindow() = default;
    BackGroundWindow(const BackGroundWindow&) = default;
};
