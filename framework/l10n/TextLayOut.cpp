/*
 * Chooses a font size and anchor by the controller's current language and puts both on the text.
 * Start and OnLanguageChange schedule the same end-of-frame pass.
 */
#include "framework/l10n/TextLayOut.h"

#include "framework/l10n/LanguagesController.h"

void TextLayOut::Start() {
    StartCoroutine(Apply());
}

void TextLayOut::OnLanguageChange() {
    StartCoroutine(Apply());
}

engine::Task TextLayOut::Apply() {
    co_await engine::EndOfFrame();
    // A text not set with the layout is looked up on this object and remembered for later passes.
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text) co_return;
    int size = 0;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    // The language is read after the wait, so two changes within one frame both apply the later
    // one.
    switch (LanguagesController::Instance()->GetLanguageType()) {
        case LanguageType::English:
            size = _englishSize, anchor = _englishAnchor;
            break;
        case LanguageType::ChineseSimplified:
            size = _simplifiedChineseSize, anchor = _simplifiedChineseAnchor;
            break;
        case LanguageType::ChineseTraditional:
            size = _traditionalChineseSize, anchor = _traditionalAnchor;
            break;
        case LanguageType::Japanese:
            size = _japaneseSize, anchor = _japaneseAnchor;
            break;
        case LanguageType::Russian:
            size = _russianSize, anchor = _russianAnchor;
            break;
        case LanguageType::Korean:
            size = _koreanSize, anchor = _koreanAnchor;
            break;
    }
    // Size and anchor are applied together or not at all: with a size of 0 the anchor set for that
    // language is ignored too.
    if (size <= 0) co_return;
    _text->SetFontSize(size);
    _text->SetAlignment(anchor);
}
