#pragma once
// Reads a comma-separated table: one row per line, split at every comma (no quoting, no
// header). Only files below the data folder are read.
#include <string>
#include <vector>

class CsvController {
public:
    static CsvController& GetInstance();

    // Empties the table, then reads path + "//" + fileName. A file that cannot be opened leaves
    // the table empty; one outside the data folder is refused with an error log.
    void loadFile(const std::string& path, const std::string& fileName);

    // Raise std::out_of_range for a cell the table lacks.
    const std::string& getString(int row, int col) const;
    // The cell as a 32-bit integer; raises framework::FormatException or OverflowException.
    int getInt(int row, int col) const;

    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }

private:
    std::vector<std::vector<std::string>> m_rows;
};
