#pragma once
// Moves a text to `_position` when the current language is `_languageType`; other languages
// leave it where it is. Runs at the end of the frame, when first started and on OnLanguageChange.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "framework/l10n/LanguageType.h"

class TextPositionLayOut : public engine::Cloneable<TextPositionLayOut> {
public:
    engine::Ref<engine::Text> _text;
    LanguageType _languageType = LanguageType::English;
    engine::Vector3 _position{};

    void OnLanguageChange();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_text", _text);
        v("_languageType", _languageType, kLanguageTypeTable);
        v("_position", _position);
    }

protected:
    void Start() override;

private:
    engine::Task Apply();
};
