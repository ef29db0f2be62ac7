#pragma once
// Widens button backgrounds for long texts: a background keeps its base width while the
// widest text fits in 0.8 of it, and grows by what the text needs beyond that. The base width
// is measured once, the first time it runs. Runs at the end of the frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TextBackgroundLayOut : public engine::Cloneable<TextBackgroundLayOut> {
public:
    std::vector<engine::Ref<engine::RectTransform>> _buttonImages;
    std::vector<engine::Ref<engine::Text>> _texts;
    float _defaultMaxTextSize = 220;
    float _imageSize = 0;
    bool isInited = false;

    void OnLanguageChange();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_buttonImages", _buttonImages);
        v("_texts", _texts);
        v("_defaultMaxTextSize", _defaultMaxTextSize);
        v("_imageSize", _imageSize);
    }

protected:
    void Start() override;

private:
    engine::Task Apply();
};
