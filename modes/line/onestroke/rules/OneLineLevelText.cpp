#include "modes/line/onestroke/rules/OneLineLevelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "modes/common/LevelText.h"

namespace onestroke {
namespace {

using modes::text::Quote;
using modes::text::Trim;

// from_chars reads the same whatever the locale; "inf" and "nan" are no coordinates.
std::optional<float> ToFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Most coordinates are whole numbers. Up to seven digits the float holds them exactly, which
    // is what from_chars would give, at a fraction of its cost.
    {
        const bool negative = text.front() == '-';
        const std::string_view digits = text.substr(negative ? 1 : 0);
        if (!digits.empty() && digits.size() <= 7) {
            int32_t whole = 0;
            bool plain = true;
            for (char c : digits) {
                const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
                if (digit > 9) {
                    plain = false;
                    break;
                }
                whole = whole * 10 + static_cast<int32_t>(digit);
            }
            if (plain) return negative ? -static_cast<float>(whole) : static_cast<float>(whole);
        }
    }
    float value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Points are told apart by value, as ==: -0 and 0 are the same point.
uint64_t PointKey(OneLineVec2 p) {
    const float x = p.x + 0.0f, y = p.y + 0.0f;
    uint32_t bx = 0, by = 0;
    std::memcpy(&bx, &x, sizeof bx);
    std::memcpy(&by, &y, sizeof by);
    return static_cast<uint64_t>(bx) << 32 | by;
}

// What a line's items read as, before the record is built; kept from line to line by a file's
// read, so that each line costs only its record's allocations, each of its exact size.
struct Items {
    std::vector<OneLineVec2> at;
    std::vector<int> type;       // of the line to each item after the first
    std::vector<uint64_t> keys;  // of the record's points, by index
    std::vector<int> slots;      // a hash table of indices into keys; -1 is free
};

// A whole number of one to seven digits with an optional '-' at `c`, ended by `end` or a comma;
// false, with `c` anywhere, for anything else.
bool ReadPlainWhole(const char*& c, const char* end, float& value) {
    const bool negative = c != end && *c == '-';
    if (negative) ++c;
    const char* const digits = c;
    int32_t whole = 0;
    for (unsigned digit;
         c != end && c - digits < 8 && (digit = static_cast<unsigned char>(*c) - unsigned{'0'}) <= 9; ++c)
        whole = whole * 10 + static_cast<int32_t>(digit);
    if (c == digits || c - digits > 7 || (c != end && *c != ',')) return false;
    value = negative ? -static_cast<float>(whole) : static_cast<float>(whole);
    return true;
}

// The item as the shipped files write it, "x,y" or "x,y,type" of plain whole numbers, read in
// one pass; false for any other spelling, which the field-by-field way reads and judges. What it
// reads is what that way reads: ToFloat's whole-number case, and a type of one digit 0 to 2.
bool ReadPlainItem(std::string_view text, bool first, OneLineVec2& at, int& type) {
    const char* c = text.data();
    const char* const end = c + text.size();
    float x = 0, y = 0;
    if (!ReadPlainWhole(c, end, x) || c == end) return false;
    ++c;
    if (!ReadPlainWhole(c, end, y)) return false;
    at = {x * kDataScale, y * kDataScale};
    if (first) return true;  // a third number is not read
    if (c == end || ++c == end) return false;
    const unsigned digit = static_cast<unsigned char>(*c) - unsigned{'0'};
    if (digit > 2 || (c + 1 != end && c[1] != ',')) return false;
    type = static_cast<int>(digit);
    return true;
}

// The index of the point among those seen before, or the next one when it is new: the first
// appearance numbers the points.
int PointIndex(OneLineVec2 at, Items& items) {
    const uint64_t key = PointKey(at);
    const size_t mask = items.slots.size() - 1;
    for (size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;;
         slot = (slot + 1) & mask) {
        const int index = items.slots[slot];
        if (index < 0) {
            items.slots[slot] = static_cast<int>(items.keys.size());
            items.keys.push_back(key);
            return items.slots[slot];
        }
        if (items.keys[static_cast<size_t>(index)] == key) return index;
    }
}

std::optional<OneLineLevelModel> ReadLine(std::string_view line, int level, std::string& error,
                                          Items& items) {
    items.at.clear();
    items.type.clear();
    modes::text::Splitter texts(line, ';');
    for (auto text = texts.Next(); text; text = texts.Next()) {
        const size_t j = items.at.size();
        OneLineVec2 at;
        int type = 0;
        if (ReadPlainItem(*text, j == 0, at, type)) {
            if (j > 0) {
                if (at == items.at.back()) {
                    error = "item " + std::to_string(j + 1) + " stays on the point it starts from";
                    return std::nullopt;
                }
                items.type.push_back(type);
            }
            items.at.push_back(at);
            continue;
        }
        std::string_view numbers[3];
        const size_t needed = j == 0 ? 2 : 3;
        if (modes::text::SplitFew(*text, ',', numbers, 3) < needed) {
            error = "item " + std::to_string(j + 1) + " " + Quote(*text) +
                    (j == 0 ? " does not hold x and y" : " does not hold x, y and the line's type");
            return std::nullopt;
        }
        for (int k = 0; k < 2; ++k) {
            auto v = ToFloat(numbers[k]);
            // Scaled here, so a coordinate too large for the board fails now, not on the screen.
            if (!v || !std::isfinite(*v * kDataScale)) {
                error = Quote(numbers[k]) + " in item " + std::to_string(j + 1) + " is not a coordinate";
                return std::nullopt;
            }
            (k == 0 ? at.x : at.y) = *v * kDataScale;
        }
        if (j > 0) {
            auto type = modes::text::ToInt(numbers[2]);
            if (!type || *type < kOrdinaryLine || *type > kOneWayLine) {
                error = "the line type " + Quote(numbers[2]) + " in item " + std::to_string(j + 1) +
                        " is not 0, 1 or 2";
                return std::nullopt;
            }
            if (at == items.at.back()) {
                error = "item " + std::to_string(j + 1) + " stays on the point it starts from";
                return std::nullopt;
            }
            items.type.push_back(*type);
        }
        items.at.push_back(at);
    }
    if (items.at.size() < 2) {
        error = "the stroke has no line";
        return std::nullopt;
    }

    OneLineLevelModel m;
    m.level = level;
    m.bestPath.reserve(items.at.size());
    items.keys.clear();
    // At least twice the items, so that every probe ends soon at a free slot.
    size_t slots = 16;
    while (slots < 2 * items.at.size()) slots *= 2;
    items.slots.assign(slots, -1);
    for (const OneLineVec2& at : items.at) m.bestPath.push_back(PointIndex(at, items));
    m.position.reserve(items.keys.size());
    for (size_t j = 0; j < items.at.size(); ++j)
        if (m.bestPath[j] == static_cast<int>(m.position.size())) m.position.push_back(items.at[j]);
    m.lineType.assign(items.type.begin(), items.type.end());
    m.DrawLine.reserve(m.bestPath.size() - 1);
    for (size_t i = 0; i + 1 < m.bestPath.size(); ++i)
        m.DrawLine.push_back({m.bestPath[i], m.bestPath[i + 1]});
    m.PointCount = static_cast<int>(m.position.size());
    m.LineCount = static_cast<int>(m.DrawLine.size());
    return m;
}

}  // namespace

std::optional<OneLineLevelModel> ReadLevelLine(std::string_view line, int level, std::string& error) {
    Items items;
    return ReadLine(line, level, error, items);
}

modes::LevelFile<OneLineLevelModel> ParseLevelFile(std::string_view text, std::string_view source) {
    modes::LevelFile<OneLineLevelModel> file;
    Items items;
    for (auto line : modes::text::SplitLines(text)) {
        const int level = file.Count() + 1;
        std::string error;
        auto read = ReadLine(line, level, error, items);
        if (!read) {
            file.Stop(std::string(source) + ": level " + std::to_string(level) +
                      " is not a one-stroke level (" + error + "); the file is read up to level " +
                      std::to_string(level - 1));
            break;
        }
        file.Add(std::move(*read));
    }
    return file;
}

}  // namespace onestroke
