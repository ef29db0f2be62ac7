/*
 * Resizes a caption's background in a coroutine, which owns its copy of the text across the wait.
 */
#include "framework/l10n/AutoTextBackground.h"

void AutoTextBackground::UpdateText(std::string textString) {
    StartCoroutine(Apply(std::move(textString)));
}

engine::Task AutoTextBackground::Apply(std::string textString) {
    co_await engine::EndOfFrame();
    if (!_rectTransform || !text || !background) co_return;
    engine::RectTransform* bg = background->rectTransform();
    if (!isInited) {
        origin_postion = _rectTransform->localPosition();
        bg_originWidth = bg->rect().width;
        isInited = true;
    }
    text->SetText(std::move(textString));
    // Measured after SetText, so it is the new text's width. With 100 here and a base of 20, the
    // background becomes 120 and an uncentred caption moves 50.
    const float width = text->preferredWidth();
    bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width + bg_originWidth);
    _rectTransform->SetLocalPosition(isCenter ? origin_postion
                                              : origin_postion + engine::Vector3{width * 0.5f, 0, 0});
}
