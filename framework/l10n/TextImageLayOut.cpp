/*
 * Places an icon and a text side by side from their measured widths, with Start and OnEnable split
 * on isAutoLayOut so that the first activation schedules one pass, not two.
 */
#include "framework/l10n/TextImageLayOut.h"

void TextImageLayOut::Start() {
    if (!isAutoLayOut) StartCoroutine(Apply());
}

void TextImageLayOut::OnEnable() {
    if (isAutoLayOut) StartCoroutine(Apply());
}

void TextImageLayOut::OnLanguageChange() {
    StartCoroutine(Apply());
}

engine::Task TextImageLayOut::Apply() {
    co_await engine::EndOfFrame();
    if (!_image || !_text) co_return;
    engine::RectTransform* textRect = _text->rectTransform();
    const float imageWidth = _image->rect().width;
    const float textRectWidth = textRect->rect().width;
    // Icon 40, text 100 and space 10 give w = 150. With centred pivots the icon sits at -55,
    // covering -75 to -35, and a text rect 200 wide sits at 75, so its left edge is at -25.
    const float w = _text->preferredWidth() + imageWidth + _space;
    if (_textIsRight) {
        _image->SetLocalPosition(engine::Vector3{(imageWidth - w) * 0.5f, 0, 0} + _pivot);
        textRect->SetLocalPosition(
            engine::Vector3{textRectWidth * 0.5f - w * 0.5f + imageWidth + _space, 0, 0} + _pivot);
    } else {
        _image->SetLocalPosition(engine::Vector3{(w - imageWidth) * 0.5f, 0, 0} + _pivot);
        textRect->SetLocalPosition(
            engine::Vector3{w * 0.5f - textRectWidth * 0.5f - imageWidth - _space, 0, 0} + _pivot);
    }
}
