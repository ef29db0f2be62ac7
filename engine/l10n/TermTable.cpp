#include "engine/l10n/TermTable.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// RFC 4180 records: fields split by commas, records by CRLF, LF or CR; a
// quoted field may hold commas, line breaks and doubled quotes.
class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& source) : m_text(text), m_source(source) {}

    bool Next(std::vector<std::string>& record, size_t& line) {
        record.clear();
        if (m_at >= m_text.size()) return false;
        line = m_line;
        std::string field;
        while (true) {
            if (m_at < m_text.size() && m_text[m_at] == '"') {
                ++m_at;
                bool closed = false;
                while (m_at < m_text.size()) {
                    char c = m_text[m_at++];
                    if (c == '"') {
                        if (m_at < m_text.size() && m_text[m_at] == '"') {
                            field += '"';
                            ++m_at;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        if (c == '\n') ++m_line;
                        field += c;
                    }
                }
                if (!closed)
                    Log::Warning("term table '" + m_source + "': a quoted field opened on line " +
                                 std::to_string(line) + " is never closed; the rest of the file is its text");
            }
            // The unquoted part (or what follows a closing quote, kept as it is).
            while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '\n' &&
                   m_text[m_at] != '\r')
                field += m_text[m_at++];
            record.push_back(std::move(field));
            field.clear();
            if (m_at >= m_text.size()) return true;
            char c = m_text[m_at++];
            if (c == ',') continue;
            if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n') ++m_at;
            ++m_line;
            return true;
        }
    }

private:
    std::string_view m_text;
    const std::string& m_source;
    size_t m_at = 0;
    size_t m_line = 1;
};

bool Blank(const std::vector<std::string>& record) {
    for (const auto& f : record)
        if (!Trim(f).empty()) return false;
    return true;
}

}  // namespace

std::shared_ptr<const TermTable> TermTable::Load(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;  // Resources logged why
    return Parse(*text, path);
}

std::shared_ptr<const TermTable> TermTable::Parse(std::string_view csv, const std::string& source) {
    auto warn = [&](const std::string& what) { Log::Warning("term table '" + source + "': " + what); };
    CsvReader reader(csv, source);
    std::vector<std::string> record;
    size_t line = 0;
    bool haveHeader = false;
    while (!haveHeader && reader.Next(record, line)) haveHeader = !Blank(record);
    if (!haveHeader) {
        Log::Error("term table '" + source + "' is empty; not loaded");
        return nullptr;
    }
    auto table = std::make_shared<TermTable>();
    table->m_source = source;
    std::vector<int> columnOf(record.size(), -1);  // file column -> language index
    for (size_t i = 1; i < record.size(); ++i) {
        std::string code = Trim(record[i]);
        if (code.empty()) continue;
        if (table->Column(code) >= 0) {
            warn("language '" + code + "' has two columns; the first is used");
            continue;
        }
        columnOf[i] = static_cast<int>(table->m_languages.size());
        table->m_languages.push_back(code);
    }
    if (table->m_languages.empty()) {
        Log::Error("term table '" + source + "': the header row names no language; not loaded");
        return nullptr;
    }
    bool warnedWide = false;
    while (reader.Next(record, line)) {
        if (Blank(record)) continue;
        std::string key = Trim(record[0]);
        if (key.empty()) {
            warn("line " + std::to_string(line) + " has texts but no term; skipped");
            continue;
        }
        if (table->m_rows.count(key)) {
            warn("term '" + key + "' is listed again on line " + std::to_string(line) +
                 "; the first is kept");
            continue;
        }
        if (record.size() > columnOf.size() && !warnedWide) {
            warn("line " + std::to_string(line) +
                 " has more cells than the header; the extra cells are ignored");
            warnedWide = true;
        }
        std::vector<std::string> texts(table->m_languages.size());
        for (size_t i = 1; i < record.size() && i < columnOf.size(); ++i)
            if (columnOf[i] >= 0) texts[columnOf[i]] = std::move(record[i]);
        table->m_order.push_back(key);
        table->m_rows.emplace(std::move(key), std::move(texts));
    }
    return table;
}

int TermTable::Column(std::string_view code) const {
    for (size_t i = 0; i < m_languages.size(); ++i)
        if (SameCode(m_languages[i], code)) return static_cast<int>(i);
    return -1;
}

const std::string* TermTable::Find(const std::string& term, std::string_view code) const {
    auto it = m_rows.find(term);
    if (it == m_rows.end()) return nullptr;
    int col = Column(code);
    if (col < 0 || it->second[col].empty()) return nullptr;
    return &it->second[col];
}

}  // namespace engine
