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

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("adaptPanels", adaptPanels);
    }

protected:
    void Start() override {}
};
