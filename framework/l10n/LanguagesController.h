#pragma once
// The current language: chosen at first start from the device's language, then the player's
// choice, kept under the preference "Language" (the stored name, e.g. "ChineseSimplified").
// It hands the language code to the engine's localisation service, translates terms for the
// windows, and announces a change with OnChangeLanguage (28) when someone listens.
//
//   text->SetText(LanguagesController::Instance()->GetTermTranslation("Net_tip"));
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/l10n/TermTable.h"
#include "framework/l10n/LanguageType.h"
#include "framework/singleton/MonoSingleton.h"

class LanguagesController
    : public engine::Cloneable<LanguagesController, tarvolen::MonoSingleton<LanguagesController>> {
public:
    static constexpr const char* LANGUAGE_KEY = "Language";
    // The term table used when the object's template brings none.
    static constexpr const char* TERMS_PATH = "Terms/Terms";

    // Applies a language by name: "English", "ChineseSimplified" or "Chinese",
    // "ChineseTraditional", "Japanese", "Russian", "Korean" (exact spelling); any other name,
    // or none, is English. Stores and saves the choice, then broadcasts OnChangeLanguage if
    // it has a listener.
    void ChangeLanguage(const std::string& language);
    // The term in the current language (falling back to English); "" when no table has it.
    std::string GetTermTranslation(const std::string& key) const;
    LanguageType GetLanguageType() const { return type; }
    const std::string& defaultLanguage() const { return default_language; }

    // The term table handed to the localisation service; set before the controller wakes
    // (by the template) or left empty to load TERMS_PATH.
    std::shared_ptr<const engine::TermTable> languageSource;

    // The device's language as the platform names it; the engine's answer unless replaced.
    static std::function<std::string()>& SystemLanguage();

protected:
    void Awake() override;

private:
    LanguageType type = LanguageType::English;
    std::string default_language = "en";
};
