/*
 * Compares the controller's language with the configured one at the end of the frame and moves the
 * text on a match. The earlier position is not kept, so a later switch to another language does
 * not restore it.
 */
#include "framework/l10n/TextPositionLayOut.h"

#include "framework/l10n/LanguagesController.h"

void TextPositionLayOut::Start() {
    StartCoroutine(Apply());
}

void TextPositionLayOut::OnLanguageChange() {
    StartCoroutine(Apply());
}

engine::Task TextPositionLayOut::Apply() {
    co_await engine::EndOfFrame();
    if (!_text) co_return;
    if (LanguagesController::Instance()->GetLanguageType() == _languageType)
        _text->transform().SetLocalPosition(_position);
}
