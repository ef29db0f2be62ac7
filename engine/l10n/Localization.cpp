/*
 * Answers translation requests from an ordered list of term tables and tells listeners when the
 * current language changes. GetTranslation calls Lookup with the full code, then the base code,
 * then English, and the first hit ends the search. What has been logged is kept in m_reported,
 * which the const translation calls share and ClearTables empties. Tables can be added before or
 * after the language is set, since texts are looked up at each request.
 */
#include "engine/l10n/Localization.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine {
namespace {

const std::string kEnglish = "en";

// Gives "zh" for "zh-Hant-TW" and an empty string for "en", which GetTranslation reads as no base
// language.
std::string BaseOf(const std::string& code) {
    size_t dash = code.find_first_of("-_");
    return dash == std::string::npos ? std::string() : code.substr(0, dash);
}

}  // namespace

Localization& Localization::Of(Engine& engine) {
    return engine.Service<Localization>();
}

Localization* Localization::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void Localization::AddTable(std::shared_ptr<const TermTable> table) {
    if (table) m_tables.push_back(std::move(table));
}

bool Localization::LoadTable(const std::string& path) {
    auto table = TermTable::Load(path);
    if (!table) return false;
    AddTable(std::move(table));
    return true;
}

void Localization::ClearTables() {
    m_tables.clear();
    m_reported.clear();
}

void Localization::SetCurrentLanguage(const std::string& code) {
    std::string next = code.empty() ? kEnglish : code;
    if (next == m_language) return;
    // Set before the listeners run, so one that asks for a translation gets the new language.
    m_language = std::move(next);
    bool known = false;
    for (const auto& t : m_tables)
        known = known || t->HasLanguage(m_language) || t->HasLanguage(BaseOf(m_language));
    if (!known && !m_tables.empty())
        Log::Warning("localisation: no term table has language '" + m_language +
                     "'; texts fall back to English");
    // hasOwner is tested first because a listener without an owner also has an expired weak
    // pointer and must stay.
    std::erase_if(m_listeners, [](const ListenerEntry& e) { return e.hasOwner && e.owner.expired(); });
    auto listeners = m_listeners;  // listeners may come and go meanwhile
    // A copy, since a listener may call SetCurrentLanguage and change m_language while this round
    // still passes the string.
    const std::string language = m_language;
    for (auto& l : listeners) {
        if (l.hasOwner) {
            auto life = l.owner.lock();
            if (!life || !life->alive) continue;
        }
        SafeCall("a language change listener", [&] { l.fn(language); });
    }
}

// The pointer leads into a table's own storage, so callers copy the text at once.
const std::string* Localization::Lookup(const std::string& term, const std::string& code) const {
    for (const auto& t : m_tables)
        if (const std::string* s = t->Find(term, code)) return s;
    return nullptr;
}

bool Localization::HasTerm(const std::string& term) const {
    for (const auto& t : m_tables)
        if (t->HasTerm(term)) return true;
    return false;
}

std::optional<std::string> Localization::TryGetTranslation(const std::string& term,
                                                           const std::string& code) const {
    // The base language is not tried either: "zh-CN" does not find a "zh" text.
    if (const std::string* s = Lookup(term, code)) return *s;
    return std::nullopt;
}

std::string Localization::GetTranslation(const std::string& term) const {
    return GetTranslation(term, m_language);
}

std::string Localization::GetTranslation(const std::string& term, const std::string& code) const {
    if (const std::string* s = Lookup(term, code)) return *s;
    const std::string base = BaseOf(code);
    if (!base.empty())
        if (const std::string* s = Lookup(term, base)) return *s;
    if (!HasTerm(term)) {
        if (m_reported.insert(term).second) Log::Warning("localisation: no term '" + term + "' in any table");
        return {};
    }
    const std::string* english = Lookup(term, kEnglish);
    // The line break joins term and code into one key, so a term is logged once per language.
    if (m_reported.insert(term + "\n" + code).second)
        Log::Warning("localisation: term '" + term + "' has no '" + code + "' text" +
                     (english ? "; English is shown" : " and no English one"));
    return english ? *english : std::string();
}

int Localization::AddLanguageChangedListener(Listener fn, const Object* owner) {
    int id = m_nextListener++;
    m_listeners.push_back({id, std::move(fn),
                           owner ? std::weak_ptr<ObjectLife>(owner->Life()) : std::weak_ptr<ObjectLife>(),
                           owner != nullptr});
    return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
    std::erase_if(m_listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

}  // namespace engine
