/*
 * Parses CSV text into a table of terms that callers receive as const. CsvReader yields one record
 * at a time; the first that is not blank becomes the header and fixes the languages, and later
 * ones become rows. Parse keeps two numberings apart: columns in the file, and indices into
 * m_languages, which skip unnamed and repeated columns. Find relies on the order in which Parse
 * stores a row's texts. Null is returned when no header or no language is found; lesser faults are
 * logged and passed over.
 */
#include "engine/l10n/TermTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "en", "zh-CN", "pt_BR", "zh-Hant-TW": two or three letters, then subtags.
bool LooksLikeLanguageCode(std::string_view code) {
    // For "pt_BR" the letters stop at 2, the separator is accepted and "BR" is a subtag of length
    // 2. An empty subtag, as in "en-", is refused.
    size_t i = 0;
    while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i]))) ++i;
    if (i < 2 || i > 3) return false;
    while (i < code.size()) {
        if (code[i] != '-' && code[i] != '_') return false;
        size_t start = ++i;
        while (i < code.size() && std::isalnum(static_cast<unsigned char>(code[i]))) ++i;
        if (i == start || i - start > 8) return false;
    }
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
    // Neither argument is copied, so both must outlive the reader.
    CsvReader(std::string_view text, const std::string& source) : m_text(text), m_source(source) {}

    // Reads one record and returns false once the text is used up. `line` is where the record
    // starts, even if quoted fields carry it over several lines. A line break at the end of the
    // text adds no further record, but a comma there adds an empty last field.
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
                        // Two quotes in a row stand for one and the field goes on; a single one
                        // ends the quoted part.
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
            // A moved-from string has unspecified content, so it is emptied before the next field.
            field.clear();
            if (m_at >= m_text.size()) return true;
            char c = m_text[m_at++];
            if (c == ',') continue;
            // CRLF is taken as one break, or the LF would yield an extra blank record.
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

// True for an empty line, which reads as one empty field, and for a row of bare commas.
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
    // Something that is not a term table (an image, another format) still loads, as a CSV
    // reads anything, but it should not pass in silence.
    if (auto bad = FirstInvalidUtf8(csv))
        warn("is not UTF-8 text (a bad byte at offset " + std::to_string(*bad) + "); is it a term table?");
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
    size_t oddCodes = 0;
    std::string firstOdd;
    // Cell 0 heads the term column and is not read. "Key,en,,fr" gives columnOf {-1, 0, -1, 1}.
    for (size_t i = 1; i < record.size(); ++i) {
        std::string code = Trim(record[i]);
        if (code.empty()) continue;
        if (!LooksLikeLanguageCode(code) && oddCodes++ == 0) firstOdd = code;
        int index = static_cast<int>(table->m_languages.size());
        // emplace leaves the first column's entry in place, and `index` is used up only when the
        // code is pushed below.
        if (!table->m_columnOf.emplace(Lower(code), index).second) {
            warn("language '" + code + "' has two columns; the first is used");
            continue;
        }
        columnOf[i] = index;
        table->m_languages.push_back(code);
    }
    if (table->m_languages.empty()) {
        Log::Error("term table '" + source + "': the header row names no language; not loaded");
        return nullptr;
    }
    if (oddCodes > 0)
        warn(std::to_string(oddCodes) + " header cells are not language codes (the first: '" +
             firstOdd.substr(0, 40) + "'); is it a term table?");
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
        Texts texts;
        // Language indices rise with the file columns, so the texts end up sorted as Find needs.
        // Cells are not trimmed, and a short row just lacks the later languages.
        for (size_t i = 1; i < record.size() && i < columnOf.size(); ++i)
            if (columnOf[i] >= 0 && !record[i].empty()) texts.emplace_back(columnOf[i], std::move(record[i]));
        // Copied here before the next line moves the key away. A term without texts is stored too,
        // so HasTerm is true while Find gives null.
        table->m_order.push_back(key);
        table->m_rows.emplace(std::move(key), std::move(texts));
    }
    return table;
}

int TermTable::Column(std::string_view code) const {
    auto it = m_columnOf.find(Lower(code));
    return it == m_columnOf.end() ? -1 : it->second;
}

const std::string* TermTable::Find(const std::string& term, std::string_view code) const {
    auto it = m_rows.find(term);
    if (it == m_rows.end()) return nullptr;
    int col = Column(code);
    if (col < 0) return nullptr;
    const Texts& texts = it->second;
    // With texts at indices 0 and 2, a search for 1 stops at 2; the comparison below turns that
    // into null.
    auto at = std::lower_bound(texts.begin(), texts.end(), col,
                               [](const std::pair<int, std::string>& t, int c) { return t.first < c; });
    return at != texts.end() && at->first == col ? &at->second : nullptr;
}

}  // namespace engine
