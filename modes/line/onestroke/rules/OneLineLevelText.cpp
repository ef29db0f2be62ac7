#include "modes/line/onestroke/rules/OneLineLevelText.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "modes/common/LevelText.h"

namespace onestroke {
namespace {

using modes::text::Quote;
using modes::text::Split;
using modes::text::Trim;

// from_chars reads the same whatever the locale; "inf" and "nan" are no coordinates.
std::optional<float> ToFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<OneLineLevelModel> ReadLevelLine(std::string_view line, int level, std::string& error) {
    struct Item {
        OneLineVec2 at;
        int type = 0;
    };
    std::vector<Item> items;
    const auto texts = Split(line, ';');
    items.reserve(texts.size());
    for (size_t j = 0; j < texts.size(); ++j) {
        std::string_view numbers[3];
        const size_t needed = j == 0 ? 2 : 3;
        if (modes::text::SplitFew(texts[j], ',', numbers, 3) < needed) {
            error = "item " + std::to_string(j + 1) + " " + Quote(texts[j]) +
                    (j == 0 ? " does not hold x and y" : " does not hold x, y and the line's type");
            return std::nullopt;
        }
        Item item;
        for (int k = 0; k < 2; ++k) {
            auto v = ToFloat(numbers[k]);
            // Scaled here, so a coordinate too large for the board fails now, not on the screen.
            if (!v || !std::isfinite(*v * kDataScale)) {
                error = Quote(numbers[k]) + " in item " + std::to_string(j + 1) + " is not a coordinate";
                return std::nullopt;
            }
            (k == 0 ? item.at.x : item.at.y) = *v * kDataScale;
        }
        if (j > 0) {
            auto type = modes::text::ToInt(numbers[2]);
            if (!type || *type < kOrdinaryLine || *type > kOneWayLine) {
                error = "the line type " + Quote(numbers[2]) + " in item " + std::to_string(j + 1) +
                        " is not 0, 1 or 2";
                return std::nullopt;
            }
            item.type = *type;
            if (item.at == items.back().at) {
                error = "item " + std::to_string(j + 1) + " stays on the point it starts from";
                return std::nullopt;
            }
        }
        items.push_back(item);
    }
    if (items.size() < 2) {
        error = "the stroke has no line";
        return std::nullopt;
    }

    OneLineLevelModel m;
    m.level = level;
    m.bestPath.reserve(items.size());
    m.lineType.reserve(items.size() - 1);
    for (size_t j = 0; j < items.size(); ++j) {
        int index = 0;
        while (index < static_cast<int>(m.position.size()) && !(m.position[index] == items[j].at)) ++index;
        if (index == static_cast<int>(m.position.size())) m.position.push_back(items[j].at);
        if (j > 0) m.lineType.push_back(items[j].type);
        m.bestPath.push_back(index);
    }
    for (size_t i = 0; i + 1 < m.bestPath.size(); ++i)
        m.DrawLine.push_back({m.bestPath[i], m.bestPath[i + 1]});
    m.PointCount = static_cast<int>(m.position.size());
    m.LineCount = static_cast<int>(m.DrawLine.size());
    return m;
}

modes::LevelFile<OneLineLevelModel> ParseLevelFile(std::string_view text, std::string_view source) {
    modes::LevelFile<OneLineLevelModel> file;
    for (auto line : modes::text::SplitLines(text)) {
        const int level = file.Count() + 1;
        std::string error;
        auto read = ReadLevelLine(line, level, error);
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
