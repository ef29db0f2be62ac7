#pragma once
// A table of terms and their texts per language, read from a CSV asset (the
// format is in TERMS.md): a header row "Key,en,zh-CN,...", then one row per
// term. An empty cell means "not translated".
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TermTable {
public:
    // By asset path through Resources; null (logged) when missing or unusable.
    static std::shared_ptr<const TermTable> Load(const std::string& path);
    // `source` names the table in log lines.
    static std::shared_ptr<const TermTable> Parse(std::string_view csv, const std::string& source);

    const std::string& source() const { return m_source; }
    // Language codes of the columns, in file order.
    const std::vector<std::string>& languages() const { return m_languages; }
    // Terms in file order.
    const std::vector<std::string>& terms() const { return m_order; }
    bool HasTerm(const std::string& term) const { return m_rows.count(term) > 0; }
    bool HasLanguage(std::string_view code) const { return Column(code) >= 0; }
    // The term's text in the language (codes compare without regard to case);
    // null when the term, the language or the text is missing.
    const std::string* Find(const std::string& term, std::string_view code) const;

private:
    // The texts a term has, by language index in increasing order; untranslated
    // languages take no room, so a wide table costs what its file holds.
    using Texts = std::vector<std::pair<int, std::string>>;

    int Column(std::string_view code) const;

    std::string m_source;
    std::vector<std::string> m_languages;
    std::unordered_map<std::string, int> m_columnOf;  // lower-case code -> language index
    std::vector<std::string> m_order;
    std::unordered_map<std::string, Texts> m_rows;
};

}  // namespace engine
