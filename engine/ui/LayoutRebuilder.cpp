/*
 * Lays out a subtree in four walks: measure x, set x, measure y, set y. Measuring visits children
 * before parents, so a group can add up sizes that are ready; setting visits parents first, so a
 * child's controllers work within a rectangle already assigned. Because y is measured last,
 * heights that depend on width see the final width.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class F>
void PostOrder(GameObject* go, F&& f) {
    // An inactive object cuts off its whole subtree, so testing its own flag is enough on the way
    // down.
    if (!go->activeSelf()) return;
    int n = go->ChildCount();
    for (int i = 0; i < n; ++i) PostOrder(go->GetChild(i), f);
    f(go);
}

template <class F>
void PreOrder(GameObject* go, F&& f) {
    if (!go->activeSelf()) return;
    // Must come before the children, whose own controllers may read the rectangle set here.
    f(go);
    int n = go->ChildCount();
    for (int i = 0; i < n; ++i) PreOrder(go->GetChild(i), f);
}

void CalculateInput(GameObject* go, bool vertical) {
    for (auto& c : go->Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = detail::FastCast<ILayoutElement>(c.get())) {
            // Only groups compute anything here; texts and images answer on demand.
            if (!detail::FastCast<ILayoutGroup>(c.get())) continue;
            if (vertical)
                e->CalculateLayoutInputVertical();
            else
                e->CalculateLayoutInputHorizontal();
        }
    }
}

// Calls the object's active controllers for one axis. A group places children inside its own
// rectangle, so a fitter that resizes that rectangle has to run before it.
void Control(GameObject* go, bool vertical) {
    // Fitters of the object first, then its groups.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& c : go->Components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* ctl = detail::FastCast<ILayoutController>(c.get());
            if (!ctl) continue;
            bool self = detail::FastCast<ILayoutSelfController>(c.get()) != nullptr;
            // Pass 0 takes the self controllers and pass 1 the others, so each controller runs
            // once per axis.
            if ((pass == 0) != self) continue;
            if (vertical)
                ctl->SetLayoutVertical();
            else
                ctl->SetLayoutHorizontal();
        }
    }
}

}  // namespace

// Does nothing for a null root. The order of the walks matters: setting x before measuring x would
// use the totals of an earlier pass.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    GameObject* go = root->gameObject();
    root->ForceUpdateRectTransforms();
    PostOrder(go, [](GameObject* g) { CalculateInput(g, false); });
    PreOrder(go, [](GameObject* g) { Control(g, false); });
    PostOrder(go, [](GameObject* g) { CalculateInput(g, true); });
    PreOrder(go, [](GameObject* g) { Control(g, true); });
}

}  // namespace engine
