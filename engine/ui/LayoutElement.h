/*
 * Stores layout sizes as plain values that the LayoutUtility queries read on demand. The setters
 * only store, so a change shows when sizes are next queried. A value set here wins over elements
 * of lower priority even when it is smaller.
 */
#pragma once
// Overrides the sizes a layout group reads for this object (values below zero
// are not set), or takes the object out of layout altogether.
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement, UIBehaviour>,
                      public ILayoutElement,
                      public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    float minWidth() const override { return m_minWidth; }
    void SetMinWidth(float v) { m_minWidth = v; }
    float minHeight() const override { return m_minHeight; }
    void SetMinHeight(float v) { m_minHeight = v; }
    float preferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float v) { m_preferredWidth = v; }
    float preferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float v) { m_preferredHeight = v; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; }
    int layoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int p) { m_layoutPriority = p; }

private:
    // Read when a parent group collects its children, and only while this component is active and
    // enabled.
    bool m_ignoreLayout = false;
    // -1 leaves a size to the object's other elements. Zero counts as set and does override them.
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // One above the interface's default of 0, so these values beat elements that keep that
    // default.
    int m_layoutPriority = 1;
};

}  // namespace engine
