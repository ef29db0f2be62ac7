/*
 * Answers size queries by scanning the object's components on each call, with nothing cached.
 * Priority decides between elements that set a value, and size decides only between equal
 * priorities. For example, a preferred width of 80 at priority 0 loses to 50 at priority 1, but is
 * used when the latter is -1.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

namespace {

// The value of the highest-priority elements that set it (the largest among
// equals); `fallback` when none does.
template <class F>
float Property(const RectTransform* rect, F&& get, float fallback) {
    // A missing object gets the fallback, so callers may pass null.
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    int best = INT32_MIN;
    for (auto& c : rect->gameObject()->Components()) {
        auto* e = detail::FastCast<ILayoutElement>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = get(*e);
        // Skipped before `best` is raised, so an unset value of high priority does not hide a set
        // one of lower priority.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // Preferred is never below the minimum: a minimum of 60 with a preferred size of 40 gives 60.
    return std::max(GetMinSize(rect, axis), pref);
}

// An object on which no element sets a flexible size gets 0.
float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine::LayoutUtility
