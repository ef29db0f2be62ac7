/*
 * Turns level text into checked models and back. ParseLevelFile splits a text into lines and hands
 * them one by one to ReadLevelLine, which parses the JSON, fills a model and ends with CheckLevel,
 * so a model comes out only when its board can be played. The first failure ends the work on a
 * line; its reason travels up in `error`, and ParseLevelFile puts the file name and level number
 * before it. FormatLevelLine goes the other way and checks nothing itself. The functions share no
 * state.
 */
#include "modes/block/escape/rules/EscapeLevelText.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "modes/common/LevelText.h"

namespace escape {

namespace {

using Json = nlohmann::json;

// A value for an error line; bytes that are no UTF-8 are replaced, not thrown over.
std::string Shown(const Json& value) {
    return modes::text::Quote(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A whole number that fits an int, or nullopt.
std::optional<int> IntOf(const Json& value) {
    // The unsigned test comes first because is_number_integer is true for unsigned values too:
    // 18446744073709551615 read as int64_t would turn into -1 and pass for an int.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // Floats end here even when whole, such as 5.0, as do strings, booleans and null.
    return std::nullopt;
}

// Leaves `out` as it was on failure. `where` opens the message and brings its own trailing space,
// as in: block 2 has no "idx".
bool ReadInt(const Json& object, const char* key, int& out, std::string& error, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        error = where + "has no \"" + key + "\"";
        return false;
    }
    auto v = IntOf(*it);
    if (!v) {
        error = where + "\"" + key + "\" is " + Shown(*it) + ", not a whole number";
        return false;
    }
    out = *v;
    return true;
}

// Rows count from the bottom, so EM_UP is the edge of the highest row. CheckLevel has turned
// EM_NONE away before it asks for a name.
const char* SideName(ENUM_DIRECTION side) {
    switch (side) {
        case ENUM_DIRECTION::EM_UP:
            return "top";
        case ENUM_DIRECTION::EM_DOWN:
            return "bottom";
        case ENUM_DIRECTION::EM_LEFT:
            return "left";
        case ENUM_DIRECTION::EM_RIGHT:
            return "right";
        case ENUM_DIRECTION::EM_NONE:
            break;
    }
    return "no";
}

}  // namespace

ENUM_DIRECTION DoorSide(int mapOut, int width, int height) {
    // The sides are tested before the division below, which a width of 0 would break.
    if (width < 1 || height < 1 || mapOut < 0 || mapOut >= width * height) return ENUM_DIRECTION::EM_NONE;
    const int r = mapOut / width, c = mapOut % width;
    // The order of these tests settles the corners. On a 5 x 5 board cell 20 (r 4, c 0) is a left
    // door and cell 24 (r 4, c 4) a top one; cell 14 (r 2, c 4) reaches the last test and is a
    // right door.
    if (r == 0) return ENUM_DIRECTION::EM_DOWN;
    if (c == 0) return ENUM_DIRECTION::EM_LEFT;
    if (r == height - 1) return ENUM_DIRECTION::EM_UP;
    if (c == width - 1) return ENUM_DIRECTION::EM_RIGHT;
    return ENUM_DIRECTION::EM_NONE;
}

// The checks build on one another, so their order matters: sizes before products, cells on the
// board before they index `owner`, no cell twice before the gap test. SlideSpace takes the first
// cell of a block and the escape block as given, so a level has to pass here before it is solved.
bool CheckLevel(const EscapeLevelModel& level, std::string& error) {
    const int w = level.m_nColumn, h = level.m_nRow;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "a board of " + std::to_string(w) + " x " + std::to_string(h) +
                " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")";
        return false;
    }
    const int cells = w * h;
    const ENUM_DIRECTION side = DoorSide(level.m_nMapOut, w, h);
    if (side == ENUM_DIRECTION::EM_NONE) {
        error = "the door cell " + std::to_string(level.m_nMapOut) + " lies on no edge of the board";
        return false;
    }
    if (level.m_listEscapeCellData.empty()) {
        error = "there are no blocks";
        return false;
    }
    // The zero-based block on each cell, -1 while free; messages add 1. A cell listed twice within
    // one block is caught as well, as a clash of the block with itself.
    std::vector<int> owner(static_cast<size_t>(cells), -1);
    int escapeBlock = -1;
    for (size_t b = 0; b < level.m_listEscapeCellData.size(); ++b) {
        const EscapeCellDataModel& block = level.m_listEscapeCellData[b];
        const std::string name = "block " + std::to_string(b + 1);
        if (block.m_nDirection != kHorizontal && block.m_nDirection != kVertical) {
            error = name + " has the direction " + std::to_string(block.m_nDirection) + " (12 or 3)";
            return false;
        }
        if (block.m_listPosIndex.empty()) {
            error = name + " covers no cell";
            return false;
        }
        for (int cell : block.m_listPosIndex) {
            if (cell < 0 || cell >= cells) {
                error = name + " covers the cell " + std::to_string(cell) + ", off the board";
                return false;
            }
            if (owner[static_cast<size_t>(cell)] >= 0) {
                error = name + " covers the cell " + std::to_string(cell) + " of block " +
                        std::to_string(owner[static_cast<size_t>(cell)] + 1);
                return false;
            }
            owner[static_cast<size_t>(cell)] = static_cast<int>(b);
        }
        // One run along the axis: one row (column) and positions without a gap.
        const bool horizontal = block.IsHorizontal();
        // The first listed cell sets the line the others must share, so the cells may come in any
        // order. With width 5, a horizontal block on 4 and 5 is refused: the numbers are
        // neighbours, but the rows are 0 and 1.
        const int line = horizontal ? block.m_listPosIndex[0] / w : block.m_listPosIndex[0] % w;
        int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
        for (int cell : block.m_listPosIndex) {
            if ((horizontal ? cell / w : cell % w) != line) {
                error = name + " is not one straight " + (horizontal ? "row" : "column") + " of cells";
                return false;
            }
            const int at = horizontal ? cell % w : cell / w;
            lo = std::min(lo, at);
            hi = std::max(hi, at);
        }
        // The positions are all different by now, so their extent equals their count only without
        // a gap. With width 5, cells 10 and 11 give 1 - 0 + 1 = 2 for two cells; 10 and 12 give 3
        // and are refused.
        if (hi - lo + 1 != static_cast<int>(block.m_listPosIndex.size())) {
            error = name + " has a gap between its cells";
            return false;
        }
        if (block.m_bEscape) {
            if (escapeBlock >= 0) {
                error = "blocks " + std::to_string(escapeBlock + 1) + " and " + std::to_string(b + 1) +
                        " are both escape blocks";
                return false;
            }
            escapeBlock = static_cast<int>(b);
        }
    }
    if (escapeBlock < 0) {
        error = "there is no escape block";
        return false;
    }
    const EscapeCellDataModel& e = level.m_listEscapeCellData[static_cast<size_t>(escapeBlock)];
    const bool sideways = side == ENUM_DIRECTION::EM_LEFT || side == ENUM_DIRECTION::EM_RIGHT;
    const int first = e.m_listPosIndex[0];
    // One cell is enough, as the whole block shares its line. With width 5, door 14 and first cell
    // 10 are both in row 2. A corner door follows DoorSide: cell 4 on a 5 x 5 board is a bottom
    // door, so it needs a vertical block in column 4.
    const bool inLine = sideways ? first / w == level.m_nMapOut / w : first % w == level.m_nMapOut % w;
    if (sideways != e.IsHorizontal() || !inLine) {
        error =
            std::string("the door is on the ") + SideName(side) + " edge at cell " +
            std::to_string(level.m_nMapOut) + ", but the escape block is " +
            (e.IsHorizontal() ? "horizontal" : "vertical") + " in " +
            (e.IsHorizontal() ? "row " + std::to_string(first / w) : "column " + std::to_string(first % w));
        return false;
    }
    return true;
}

std::optional<EscapeLevelModel> ReadLevelLine(std::string_view line, int level, std::string& error) {
    // The last argument turns exceptions off: a broken line gives a discarded value, which must be
    // tested before is_object to get its own message.
    const Json root = Json::parse(line.begin(), line.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "the line " + modes::text::Quote(line) + " is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the line " + modes::text::Quote(line) + " is not a JSON object";
        return std::nullopt;
    }
    EscapeLevelModel m;
    m.m_nLevelID = level;
    // The chain stops at the first key that fails, so `error` names that one.
    if (!ReadInt(root, "mapOut", m.m_nMapOut, error, "the level ") ||
        !ReadInt(root, "width", m.m_nColumn, error, "the level ") ||
        !ReadInt(root, "height", m.m_nRow, error, "the level ") ||
        !ReadInt(root, "version", m.m_nVersion, error, "the level "))
        return std::nullopt;
    auto blocks = root.find("cellData");
    if (blocks == root.end() || !blocks->is_array()) {
        error = blocks == root.end() ? "the level has no \"cellData\"" : "\"cellData\" is not an array";
        return std::nullopt;
    }
    for (size_t b = 0; b < blocks->size(); ++b) {
        const Json& o = (*blocks)[b];
        const std::string where = "block " + std::to_string(b + 1) + " ";
        if (!o.is_object()) {
            error = where + "is not a JSON object";
            return std::nullopt;
        }
        EscapeCellDataModel block;
        if (!ReadInt(o, "direction", block.m_nDirection, error, where) ||
            !ReadInt(o, "idx", block.m_nIndex, error, where))
            return std::nullopt;
        // Only the key's presence counts: "escape": 0 marks the escape block too.
        block.m_bEscape = o.contains("escape");
        auto data = o.find("data");
        if (data == o.end() || !data->is_array()) {
            error = where + (data == o.end() ? "has no \"data\"" : "has a \"data\" that is not an array");
            return std::nullopt;
        }
        block.m_listPosIndex.reserve(data->size());
        // Only the type and the int range are checked here; whether a cell lies on the board is
        // left to CheckLevel, which knows the size.
        for (const Json& cell : *data) {
            auto v = IntOf(cell);
            if (!v) {
                error = where + "covers " + Shown(cell) + ", not a whole number";
                return std::nullopt;
            }
            block.m_listPosIndex.push_back(*v);
        }
        m.m_listEscapeCellData.push_back(std::move(block));
    }
    if (!CheckLevel(m, error)) return std::nullopt;
    return m;
}

modes::LevelFile<EscapeLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName) {
    modes::LevelFile<EscapeLevelModel> file;
    for (auto line : modes::text::SplitLines(text)) {
        // Refused lines must raise Count() just as added ones do, or the levels after them would
        // move down a number.
        const int level = file.Count() + 1;
        std::string error;
        auto read = ReadLevelLine(line, level, error);
        // CheckLevel has already made sure of exactly one escape block, so two blocks mean one
        // that is not. Emptying `read` sends the level down the same refusal path as a line that
        // could not be read.
        if (read && level == 1 && read->m_listEscapeCellData.size() < 2) {
            read.reset();
            error = "the first level needs a second block for its tutorial";
        }
        if (!read) {
            file.AddRefused(std::string(fileName) + ": level " + std::to_string(level) +
                            " is refused: " + error);
            continue;
        }
        file.Add(std::move(*read));
    }
    return file;
}

// The level number is not written, since a reader takes it from the line's place in the file. An
// ordered_json is used because the plain json type sorts its keys by name.
std::string FormatLevelLine(const EscapeLevelModel& level) {
    nlohmann::ordered_json root;
    root["mapOut"] = level.m_nMapOut;
    root["width"] = level.m_nColumn;
    root["height"] = level.m_nRow;
    root["version"] = level.m_nVersion;
    // Set up front so that a level without blocks still writes an empty array.
    root["cellData"] = nlohmann::ordered_json::array();
    for (const EscapeCellDataModel& block : level.m_listEscapeCellData) {
        nlohmann::ordered_json o;
        o["direction"] = block.m_nDirection;
        o["idx"] = block.m_nIndex;
        // Left out rather than written as 0, because ReadLevelLine goes by the key's presence.
        if (block.m_bEscape) o["escape"] = 1;
        o["data"] = block.m_listPosIndex;
        root["cellData"].push_back(std::move(o));
    }
    // Without an indent, dump gives a single line, which the one-level-a-line format depends on;
    // no line break is added at the end.
    return root.dump();
}

}  // namespace escape
