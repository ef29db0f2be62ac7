#pragma once
// Holds the text and rectangle of its own object for layouts that name it; it changes nothing.
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AutoAdjustFront : public engine::Cloneable<AutoAdjustFront> {
public:
    engine::Text* text() const { return m_text.Get(); }
    engine::RectTransform* rectTransform() const { return m_rectTransform.Get(); }

protected:
    void Awake() override;
    void OnEnable() override {}

private:
    // Its own object's parts, taken when it wakes.
    engine::NotCopied<engine::Ref<engine::Text>> m_text;
    engine::NotCopied<engine::Ref<engine::RectTransform>> m_rectTransform;
};
