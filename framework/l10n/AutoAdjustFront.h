#pragma once
// Holds the text and rectangle of its own object for layouts that name it; it changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AutoAdjustFront : public engine::Cloneable<AutoAdjustFront> {
public:
    AutoAdjustFront() = default;
    // A copy takes its own object's parts when it wakes.
    AutoAdjustFront(const AutoAdjustFront& other) : Cloneable(other) {}

    engine::Text* text() const { return m_text.Get(); }
    engine::RectTransform* rectTransform() const { return m_rectTransform.Get(); }

protected:
    void Awake() override;
    void OnEnable() override {}

private:
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::RectTransform> m_rectTransform;
};
