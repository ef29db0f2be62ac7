#pragma once
// A picture per language (a title drawn with its words, say): shows the current language's
// picture at its own size whenever it is enabled and whenever the language changes, also
// while hidden.
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"

class ImageLocalize : public engine::Cloneable<ImageLocalize, engine::Image> {
public:
    ImageLocalize() = default;
    ImageLocalize(const ImageLocalize&) = default;

    engine::SpritePtr english;
    engine::SpritePtr chinese;
    engine::SpritePtr chineseTraditional;
    engine::SpritePtr japanese;
    engine::SpritePtr russian;
    engine::SpritePtr korean;

    void UpdateImage();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("english", english);
        v("chinese", chinese);
        v("chineseTraditional", chineseTraditional);
        v("japanese", japanese);
        v("russian", russian);
        v("korean", korean);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
