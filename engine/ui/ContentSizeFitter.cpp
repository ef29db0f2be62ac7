/*
 * Resizes a rectangle to its measured layout size, one axis at a time. While enabled, each fitter
 * adds one to UISystem's count of layout controllers, and disabling takes it back.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    UISystem::Get().AddLayoutController(1);
}

void ContentSizeFitter::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->AddLayoutController(-1);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? m_horizontal : m_vertical;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = gameObject()->GetOrAddComponent<RectTransform>();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    float current = axis == 0 ? rt->rect().width : rt->rect().height;
    // A rectangle that already fits is left alone, so repeated layout passes do not write to it
    // again.
    if (current == size) return;
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
