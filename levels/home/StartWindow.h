#pragma once
// The home window (Home_Page): the hub between levels, one big button per game type in a
// vertical list.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/BaseUIWindow.h"

class StartWindow : public engine::Cloneable<StartWindow, BaseUIWindow> {
public:
    StartWindow() = default;
    StartWindow(const StartWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::ScrollRect> _scrollRect;

    template <class V>
    void Fields(V& v) {
        v("_scrollRect", _scrollRect);
    }

protected:
    void Awake() override;
};
