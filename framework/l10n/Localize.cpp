/*
 * Keeps one text in step with the localisation service. Awake subscribes to language changes and
 * OnDestroy unsubscribes; enabling, a new term and the service's event all end in OnLocalize,
 * which looks the translation up afresh.
 */
#include "framework/l10n/Localize.h"

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Text.h"
#include "framework/l10n/LanguagesController.h"

void Localize::Awake() {
    // The current language and the term table come with the controller.
    LanguagesController::CheckExist();
    if (auto* service = engine::Localization::Current())
        m_listener = service->AddLanguageChangedListener([this](const std::string&) { OnLocalize(); }, this);
}

void Localize::OnEnable() {
    OnLocalize();
}

void Localize::OnDestroy() {
    if (m_listener == 0) return;
    // The registered callback holds this object's pointer, so it has to go before the object does.
    if (auto* service = engine::Localization::Current()) service->RemoveLanguageChangedListener(m_listener);
    m_listener = 0;
}

void Localize::SetTerm(std::string term) {
    Term = std::move(term);
    OnLocalize();
}

void Localize::OnLocalize() {
    auto* service = engine::Localization::Current();
    auto* text = gameObject() ? GetComponent<engine::Text>() : nullptr;
    // The term is checked first because an unknown one would translate to an empty string and
    // blank the text.
    if (!service || !text || Term.empty() || !service->HasTerm(Term)) return;
    text->SetText(service->GetTranslation(Term));
}
