#pragma once
// Immediate-mode labels: each frame the owner calls Begin, one Label per line, then End, and
// the area shows exactly those lines, stacked from its top edge down, each wrapped to the
// area's width (an empty line takes no room). The labels are ordinary texts kept in a pool under the area's
// object, so they draw, clip and measure like every other widget; lines past the bottom edge are not shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {

// How a label draws: its font size and its normal text colour.
struct GUIStyle {
    int fontSize = 14;
    Color normalTextColor{1, 1, 1, 1};
};

// Needs a RectTransform on its object; its children are its own.
class GUILayoutArea : public Component {
public:
    void Begin();
    void Label(const std::string& text, const GUIStyle& style);
    void End();

    // The labels shown since the last End, top first.
    std::vector<const Text*> ShownLabels() const;

private:
    Text* LabelAt(size_t index);

    std::vector<Ref<Text>> m_pool;
    size_t m_used = 0;
    float m_y = 0;  // distance of the next label's top from the area's top
    bool m_full = false;
};

}  // namespace engine
