/*
 * Swaps the sprite to match the current language. It listens from Awake to OnDestroy, not from
 * enable to disable, which is why a hidden picture still follows a change; OnEnable applies the
 * language in force at that moment.
 */
#include "framework/l10n/ImageLocalize.h"

#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"

void ImageLocalize::Awake() {
    Image::Awake();
    Messenger<>::AddListener<MessageDefines::OnChangeLanguage>(this, &ImageLocalize::UpdateImage);
}

void ImageLocalize::OnEnable() {
    Image::OnEnable();
    UpdateImage();
}

void ImageLocalize::OnDestroy() {
    Messenger<>::RemoveListener<MessageDefines::OnChangeLanguage>(this, &ImageLocalize::UpdateImage);
    Image::OnDestroy();
}

void ImageLocalize::UpdateImage() {
    // Stays default-constructed if the language matches no case.
    engine::SpritePtr picture;
    switch (LanguagesController::Instance()->GetLanguageType()) {
        case LanguageType::English:
            picture = english;
            break;
        case LanguageType::ChineseSimplified:
            picture = chinese;
            break;
        case LanguageType::ChineseTraditional:
            picture = chineseTraditional;
            break;
        case LanguageType::Japanese:
            picture = japanese;
            break;
        case LanguageType::Russian:
            picture = russian;
            break;
        case LanguageType::Korean:
            picture = korean;
            break;
    }
    SetSprite(picture);
    // Follows SetSprite so that the size comes from the new picture.
    SetNativeSize();
}
