#pragma once
// Sizes its own rectangle to the minimum or preferred size of what is on it
// (a text, an image, a layout group), per axis.
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter, UIBehaviour>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode m) { m_horizontal = m; }
    FitMode verticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode m) { m_vertical = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    unsigned UIRoles() const override { return kLayoutController; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine
