/*
 * Gives a set of button backgrounds one common width, taken from the widest of a set of texts.
 */
#include "framework/l10n/TextBackgroundLayOut.h"

#include <algorithm>

void TextBackgroundLayOut::Start() {
    StartCoroutine(Apply());
}

void TextBackgroundLayOut::OnLanguageChange() {
    StartCoroutine(Apply());
}

engine::Task TextBackgroundLayOut::Apply() {
    co_await engine::EndOfFrame();
    if (!isInited) {
        // Measured before the first resize below; a later measurement would take a widened
        // background as the base.
        for (auto& image : _buttonImages)
            if (image) _imageSize = std::max(_imageSize, image->rect().width);
        _defaultMaxTextSize = _imageSize * 0.8f;
        isInited = true;
    }
    float textWidth = 0;
    for (auto& text : _texts)
        if (text) textWidth = std::max(textWidth, text->preferredWidth());
    // With a base of 200 the limit is 160: a text of 150 keeps 200, one of 190 gives 200 + 190 -
    // 160 = 230.
    const float width = std::max(_imageSize, _imageSize + textWidth - _defaultMaxTextSize);
    for (auto& image : _buttonImages)
        if (image) image->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}
