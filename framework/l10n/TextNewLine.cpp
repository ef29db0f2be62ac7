/*
 * Rewrites escaped line breaks in a text once the frame's other changes to it are done.
 */
#include "framework/l10n/TextNewLine.h"

void TextNewLine::OnEnable() {
    StartCoroutine(Apply());
}

void TextNewLine::OnLanguageCall() {
    StartCoroutine(Apply());
}

std::string TextNewLine::ReplaceEscapedNewLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before the look ahead, so a lone backslash at the very end is
        // copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

engine::Task TextNewLine::Apply() {
    co_await engine::EndOfFrame();
    if (!_text) co_return;
    std::string replaced = ReplaceEscapedNewLines(_text->text());
    // Text without the escape is not set again.
    if (replaced != _text->text()) _text->SetText(std::move(replaced));
}
