#pragma once
// The localisation service of one engine (engine.Service<Localization>(), or
// Localization::Current()): term tables, the current language, and the
// translation of a term into it.
//
// A term is looked up in the current language, then in its base language
// ("zh" for "zh-CN"), then in English ("en"), table by table in the order
// they were added. A term that no table holds translates to the empty string
// (the callers show it as it is); each missing term, and each term that fell
// back to English, is logged once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/l10n/TermTable.h"

namespace engine {

class Engine;

class Localization {
public:
    using Listener = std::function<void(const std::string& languageCode)>;

    Localization() = default;

    static Localization& Of(Engine& engine);
    // The current engine's service; null when no engine runs.
    static Localization* Current();

    void AddTable(std::shared_ptr<const TermTable> table);
    // Loads a table by asset path and adds it; false (logged) when it cannot be read.
    bool LoadTable(const std::string& path);
    void ClearTables();
    const std::vector<std::shared_ptr<const TermTable>>& tables() const { return m_tables; }

    // "en" until set.
    const std::string& CurrentLanguage() const { return m_language; }
    // Tells the listeners when the code differs from the current one. An
    // empty code means English.
    void SetCurrentLanguage(const std::string& code);

    bool HasTerm(const std::string& term) const;
    // The term's text in the current language, with the fallbacks above.
    std::string GetTranslation(const std::string& term) const;
    std::string GetTranslation(const std::string& term, const std::string& languageCode) const;
    // The same without fallback to English and without logging; empty when absent.
    std::optional<std::string> TryGetTranslation(const std::string& term,
                                                 const std::string& languageCode) const;

    // `owner`, when given, is an object whose destruction drops the listener.
    int AddLanguageChangedListener(Listener fn, const Object* owner = nullptr);
    void RemoveLanguageChangedListener(int id);

private:
    struct ListenerEntry {
        int id;
        Listener fn;
        std::weak_ptr<ObjectLife> owner;
        bool hasOwner;
    };
    const std::string* Lookup(const std::string& term, const std::string& code) const;

    std::vector<std::shared_ptr<const TermTable>> m_tables;
    std::string m_language = "en";
    std::vector<ListenerEntry> m_listeners;
    int m_nextListener = 1;
    mutable std::unordered_set<std::string> m_reported;
};

}  // namespace engine
