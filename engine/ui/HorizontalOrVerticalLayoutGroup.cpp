/*
 * Lays children out in a line, for rows and columns alike, by treating each axis either as the one
 * the line runs along or as the one across it. CalcAlongAxis sums or maximises the children's
 * sizes into group totals, and SetChildrenAlongAxis later compares those totals with the real size
 * to share out the room. The totals for an axis must therefore be calculated before its children
 * are set. Both steps take child sizes from GetChildSizes, so they agree on what a child needs.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Axis(Vector2 v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(Vector3 v, int a) {
    return a == 0 ? v.x : v.y;
}
// Low bound first, as the layout rules expect when the bounds cross.
float ClampLowFirst(float v, float lo, float hi) {
    // The low test comes first, so crossed bounds are allowed: 50 between 80 and 60 gives 80.
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

// Works on its own copy of the list, so reversing leaves the group's child order alone.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    auto children = rectChildren();
    if (m_reverse) std::reverse(children.begin(), children.end());
    return children;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it is never squeezed in the totals.
    if (!controlSize) {
        min = Axis(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1, so a child that asks for no extra room still gets a share,
    // while a weight of 3 stays 3.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    bool control = m_control[axis], useScale = m_scale[axis], expand = m_forceExpand[axis];
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis crosses the line: a column on axis 0 or a row on axis 1.
    bool alongOtherAxis = isVertical != (axis == 1);
    auto children = OrderedChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (useScale) {
            float s = Axis(child->localScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        // Across the line the largest child decides the size; along it the sizes and gaps add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // Removes the gap counted after the last child. Three children of 50 with spacing 10 and
    // padding 20 need 20 + 180 - 10 = 190. An empty group has added no gap, so only its padding
    // remains.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = m_control[axis], useScale = m_scale[axis], expand = m_forceExpand[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float padAxis = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float innerSize = size - padAxis;
    auto children = OrderedChildren();
    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            float scale = useScale ? Axis(child->localScale(), axis) : 1;
            // The child fills the inner size within its limits. With 180 inside, a minimum of 50
            // and a preferred size of 100, it gets 100, or 180 if it is flexible.
            float required = ClampLowFirst(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // An uncontrolled child keeps its size and is aligned inside its slot: a 100 wide
                // child in a 180 slot at alignment 0.5 moves by 40.
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Spare room either shifts the whole line by its alignment, when nothing is flexible, or is
    // split by weight: 100 spare over a total weight of 2 gives 50 per unit.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padAxis);
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink together towards their minimum: totals of 100 and
    // 300 in a size of 200 give 0.5, halfway for each. Equal totals skip the division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp(
            (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float scale = useScale ? Axis(child->localScale(), axis) : 1;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the totals, which were also summed with scale
        // applied.
        pos += childSize * scale + m_spacing;
    }
}

}  // namespace engine
