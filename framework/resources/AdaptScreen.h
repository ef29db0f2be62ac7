#pragma once
// Safe-area fitting of panels; phones of this platform need none, so it changes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class AdaptScreen : public engine::Cloneable<AdaptScreen> {
public:
    std::vector<engine::Ref<engine::RectTransform>> adaptPanels;

    void Adapt() {}

protected:
    void Start() override {}
};
