/*
 * Declares the shared base for line layouts and its two concrete forms. The base holds the
 * settings and the measuring and placing code; the row and the column differ only in the
 * isVertical flag they pass along with the axis number. Their overrides pair up, with the
 * calculation for an axis supplying the totals that its set call uses.
 */
#pragma once
// Children in a row or a column with spacing. With "control child size" the
// group sets the children's sizes from their min, preferred and flexible
// sizes; "force expand" hands out the spare room to every child.
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Has no layout overrides of its own; a derived class forwards its four passes to the two
// protected methods.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    void SetChildForceExpandWidth(bool on) { m_forceExpand[0] = on; }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandHeight(bool on) { m_forceExpand[1] = on; }
    bool childControlWidth() const { return m_control[0]; }
    void SetChildControlWidth(bool on) { m_control[0] = on; }
    bool childControlHeight() const { return m_control[1]; }
    void SetChildControlHeight(bool on) { m_control[1] = on; }
    bool childScaleWidth() const { return m_scale[0]; }
    void SetChildScaleWidth(bool on) { m_scale[0] = on; }
    bool childScaleHeight() const { return m_scale[1]; }
    void SetChildScaleHeight(bool on) { m_scale[1] = on; }
    bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool on) { m_reverse = on; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Returns its results through the three reference parameters, which are assigned on both paths
    // and need no initial value.
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    std::vector<RectTransform*> OrderedChildren() const;

    float m_spacing = 0;
    // In these arrays index 0 is width and index 1 is height, the same numbering as the axis
    // argument. By default children keep their own size but are spread over the spare room.
    bool m_forceExpand[2] = {true, true};
    bool m_control[2] = {false, false};
    bool m_scale[2] = {false, false};
    bool m_reverse = false;
};

// Passes false for isVertical, so axis 0 adds the children up and axis 1 takes the largest.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override {
        // The base step comes before the children are measured. It is done in this pass only, so
        // the vertical calculation relies on the horizontal one having run first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Passes true for isVertical, so the roles of the axes swap: height adds up and width takes the
// largest child.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
