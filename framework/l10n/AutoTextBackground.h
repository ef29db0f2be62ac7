#pragma once
// A caption whose background grows with its text: the background keeps its own width plus
// the text's preferred width, and the caption either stays where it was (isCenter) or moves
// right by half the text's width. The base position and width are measured once, the first
// time it runs. Works at the end of the frame after UpdateText.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AutoTextBackground : public engine::Cloneable<AutoTextBackground> {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
    bool isCenter = false;
    engine::Vector3 origin_postion{};
    float bg_originWidth = 0;
    bool isInited = false;

    void UpdateText(std::string textString);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_rectTransform", _rectTransform);
        v("text", text);
        v("background", background);
        v("isCenter", isCenter);
    }

private:
    engine::Task Apply(std::string textString);
};
