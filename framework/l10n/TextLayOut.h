#pragma once
// Font size and alignment of a text per language, applied at the end of the frame in which
// the language changed (and when it first starts). A size of 0 or less for the current
// language leaves the text as it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"

class TextLayOut : public engine::Cloneable<TextLayOut> {
public:
    engine::Ref<engine::Text> _text;
    int _englishSize = 0;
    engine::TextAnchor _englishAnchor = engine::TextAnchor::MiddleCenter;
    int _simplifiedChineseSize = 0;
    engine::TextAnchor _simplifiedChineseAnchor = engine::TextAnchor::MiddleCenter;
    int _traditionalChineseSize = 0;
    engine::TextAnchor _traditionalAnchor = engine::TextAnchor::MiddleCenter;
    int _japaneseSize = 0;
    engine::TextAnchor _japaneseAnchor = engine::TextAnchor::MiddleCenter;
    int _russianSize = 0;
    engine::TextAnchor _russianAnchor = engine::TextAnchor::MiddleCenter;
    int _koreanSize = 0;
    engine::TextAnchor _koreanAnchor = engine::TextAnchor::MiddleCenter;

    void OnLanguageChange();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_text", _text);
        v("_englishSize", _englishSize);
        v("_englishAnchor", _englishAnchor, engine::kTextAnchorTable);
        v("_simplifiedChineseSize", _simplifiedChineseSize);
        v("_simplifiedChineseAnchor", _simplifiedChineseAnchor, engine::kTextAnchorTable);
        v("_traditionalChineseSize", _traditionalChineseSize);
        v("_traditionalAnchor", _traditionalAnchor, engine::kTextAnchorTable);
        v("_japaneseSize", _japaneseSize);
        v("_japaneseAnchor", _japaneseAnchor, engine::kTextAnchorTable);
        v("_russianSize", _russianSize);
        v("_russianAnchor", _russianAnchor, engine::kTextAnchorTable);
        v("_koreanSize", _koreanSize);
        v("_koreanAnchor", _koreanAnchor, engine::kTextAnchorTable);
    }

protected:
    void Start() override;

private:
    engine::Task Apply();
};
