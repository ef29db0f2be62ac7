#pragma once
// Centres an icon and a text as one group, the text right (or left) of the icon, `_space`
// apart, offset by `_pivot`. Runs at the end of the frame: when first started, or each time
// it is enabled when isAutoLayOut is set, and on OnLanguageChange.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TextImageLayOut : public engine::Cloneable<TextImageLayOut> {
public:
    engine::Ref<engine::RectTransform> _image;
    engine::Ref<engine::Text> _text;
    bool _textIsRight = true;
    engine::Vector3 _pivot{};
    float _space = 10;
    bool isAutoLayOut = false;

    void OnLanguageChange();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_image", _image);
        v("_text", _text);
        v("_textIsRight", _textIsRight);
        v("_pivot", _pivot);
        v("_space", _space);
        v("isAutoLayOut", isAutoLayOut);
    }

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Task Apply();
};
