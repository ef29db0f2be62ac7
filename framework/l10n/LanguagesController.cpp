/*
 * Settles the game's language and passes it on to the localisation service. Awake registers the
 * term table first, then sends either the stored name or the system's name through ChangeLanguage,
 * which resolves it to a type and code, stores it, switches the service and tells listeners.
 * Translation lookups ask the service and use none of this object's own state.
 */
#include "framework/l10n/LanguagesController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/SystemLanguage.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"

std::function<std::string()>& LanguagesController::SystemLanguage() {
    static std::function<std::string()> source = [] { return engine::SystemLanguageName(); };
    return source;
}

void LanguagesController::Awake() {
    engine::Localization& service = engine::Localization::Of(*engine::Engine::Current());
    if (!languageSource) {
        languageSource = engine::TermTable::Load(TERMS_PATH);
        if (!languageSource)
            engine::Log::Warning(std::string("no term table at ") + TERMS_PATH + "; texts stay untranslated");
    }
    // A controller made again in the same engine must not register the table twice.
    if (languageSource &&
        std::none_of(service.tables().begin(), service.tables().end(), [&](const auto& table) {
            // Comparing sources as well as pointers catches a second table object loaded from the
            // same place.
            return table == languageSource || table->source() == languageSource->source();
        }))
        service.AddTable(languageSource);

    if (engine::PlayerPrefs::HasKey(LANGUAGE_KEY)) {
        ChangeLanguage(engine::PlayerPrefs::GetString(LANGUAGE_KEY));
    } else {
        auto& system = SystemLanguage();
        // An empty function gives an empty name, which selects English without a warning.
        ChangeLanguage(system ? system() : std::string());
    }
}

void LanguagesController::ChangeLanguage(const std::string& language) {
    std::optional<LanguageType> chosen = LanguageFromName(language);
    if (!chosen && !language.empty())
        tarvolen::Debugger::LogWarning("language '" + language + "' is not offered; using English");
    type = chosen.value_or(LanguageType::English);
    default_language = LanguageCode(type);

    // Stores the resolved type's name, not the argument, so an unknown name is replaced by English
    // in the preferences as well.
    engine::PlayerPrefs::SetString(LANGUAGE_KEY, LanguageStoredName(type));
    // The service switches before the broadcast below, so a listener that asks for a translation
    // gets the new language.
    if (auto* service = engine::Localization::Current()) service->SetCurrentLanguage(default_language);
    engine::PlayerPrefs::Save();

    if (Messenger<>::CheckListener(MessageDefines::OnChangeLanguage))
        Messenger<>::Broadcast<MessageDefines::OnChangeLanguage>();
}

std::string LanguagesController::GetTermTranslation(const std::string& key) const {
    auto* service = engine::Localization::Current();
    return service ? service->GetTranslation(key) : std::string();
}
