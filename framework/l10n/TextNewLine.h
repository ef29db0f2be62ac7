#pragma once
// Lets translations carry line breaks: the two characters "\n" in the text become a real
// line break, at the end of the frame after it is enabled and after OnLanguageCall.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"

class TextNewLine : public engine::Cloneable<TextNewLine> {
public:
    engine::Ref<engine::Text> _text;

    void OnLanguageCall();

    // "a\\nb" -> "a" line break "b".
    static std::string ReplaceEscapedNewLines(const std::string& text);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_text", _text);
    }

protected:
    void OnEnable() override;

private:
    engine::Task Apply();
};
