#pragma once
// Base of the layout groups: places the active children (those not ignoring
// layout) inside its rectangle less the padding, aligned by childAlignment,
// and reports the size they need. A disabled group leaves the children where
// it last put them.
#include <array>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    unsigned UIRoles() const override { return kLayoutController; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetAlignmentOnAxis(int axis) const;
    // Where content of the given size starts along the axis (from the left or the top).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left corner and places it `pos` in from there.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    // Measured in each layout pass; a copy measures its own children.
    NotCopied<std::vector<RectTransform*>> m_rectChildren;
    NotCopied<std::array<float, 2>> m_totalMin;
    NotCopied<std::array<float, 2>> m_totalPreferred;
    NotCopied<std::array<float, 2>> m_totalFlexible;
};

}  // namespace engine
