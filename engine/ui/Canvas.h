#pragma once
// A canvas: the root of a UI tree drawn over the screen. A root canvas covers
// the screen (its rectangle is driven: screen size over the scale factor, its
// centre at the screen's centre). A canvas under another is nested: with
// override sorting it draws at its own sorting order, otherwise in its parent
// canvas's place in hierarchy order. Graphics draw back to front by the
// sorting order of their canvas, then in hierarchy order; hit tests go the
// other way. A disabled Canvas component hides its whole tree.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class Canvas : public Cloneable<Canvas, UIBehaviour> {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // No Canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    Canvas* parentCanvas() const;
    // A root canvas, or a nested one with override sorting: draws as its own batch.
    bool drawsOwnBatch() const { return m_overrideSorting || isRootCanvas(); }
    // The order it draws at: its own when it has its own batch, else its parent's.
    int renderOrder() const;

    // Canvas units per screen unit (set by a CanvasScaler on a root canvas; 1 without).
    float scaleFactor() const;
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return 100; }

    RectTransform* rectTransform() const;

    // Runs what the frame runs before drawing: root rectangles and layout groups.
    static void ForceUpdateCanvases();

    unsigned UIRoles() const override { return kCanvas; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // Root canvases: size and place the rectangle over the screen.
    void UpdateRootRect();

    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1;
};

}  // namespace engine
