/*
 * Loads a whole text file into a table of string fields kept in one shared instance; the cell
 * getters look fields up there, and numbers are parsed at each request instead of while loading.
 * Each load replaces the table, so loadFile must run before the getters, and a reference taken
 * from getString or rows() must not be relied on across another load.
 */
#include "framework/utils/CsvController.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include "engine/core/Log.h"

#include "engine/resources/Paths.h"
#include "framework/debug/Debugger.h"
#include "framework/utils/Exceptions.h"

namespace {

// Every comma ends a field, so "a,,b" gives "a", "" and "b", a trailing comma adds an empty last
// field, and an empty line gives one empty field.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// Whole-number text: blanks around, a leading sign, digits; nothing else.
int ParseInt32(const std::string& text) {
    size_t i = 0, n = text.size();
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < n && blank(text[i])) ++i;
    while (n > i && blank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Reached with nothing left for empty text, blanks alone or a lone sign.
    if (i == n)
        throw framework::FormatException("Input string was not in a correct format: \"" + text + "\"");
    int64_t value = 0;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw framework::FormatException("Input string was not in a correct format: \"" + text + "\"");
        value = value * 10 + (text[i] - '0');
        // One above the int maximum is let through because the sign is not applied yet:
        // "-2147483648" needs it. Checking after each digit also keeps the 64-bit value from
        // overflowing on long input.
        if (value > int64_t{std::numeric_limits<int>::max()} + 1)
            throw framework::OverflowException("Value was either too large or too small for an Int32: \"" +
                                               text + "\"");
    }
    if (negative) value = -value;
    // With the sign applied, 2147483648 is refused here and -2147483648 passes.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw framework::OverflowException("Value was either too large or too small for an Int32: \"" + text +
                                           "\"");
    return static_cast<int>(value);
}

}  // namespace

CsvController& CsvController::GetInstance() {
    static CsvController instance;
    return instance;
}

void CsvController::loadFile(const std::string& path, const std::string& fileName) {
    // Cleared before the checks, so a refused path also leaves an empty table and not the previous
    // file's rows.
    m_rows.clear();
    const std::string file = path + "//" + fileName;
    if (!engine::Paths::IsBelow(engine::Paths::DataDir(), file)) {
        engine::Log::Error("CsvController: refused to read '" + file + "', which is outside the data folder");
        return;
    }
    // Binary mode keeps line ends as stored; the loop below recognises each style itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // Lines end with "\n", "\r\n" or "\r"; a last line end adds no row.
    size_t start = 0;
    // For "a,b\r\nc" the first end is 3, the "\r\n" pair moves it to 4, and the next line starts
    // at 5. A blank line in between still becomes a row with one empty field.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        m_rows.push_back(SplitFields(text.substr(start, end - start)));
        // Without this step the "\n" of a pair would count as a line end of its own and add an
        // empty row.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

const std::string& CsvController::getString(int row, int col) const {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        throw std::out_of_range("CsvController: no row " + std::to_string(row));
    const auto& r = m_rows[static_cast<size_t>(row)];
    if (col < 0 || static_cast<size_t>(col) >= r.size())
        throw std::out_of_range("CsvController: row " + std::to_string(row) + " has no column " +
                                std::to_string(col));
    return r[static_cast<size_t>(col)];
}

int CsvController::getInt(int row, int col) const {
    return ParseInt32(getString(row, col));
}
