/*
 * Turns the sound table's JSON text into a list with at most one row per sound, in file order.
 * Text that is not a JSON object gives nothing, while a missing or wrongly typed list gives an
 * empty table; each row is then checked by itself.
 */
#include "framework/audio/AudioModel.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

std::optional<AudioModelList> AudioModelList::FromJson(const std::string& text, const std::string& source) {
    // The false turns parse exceptions off; bad text comes back as a discarded value, tested next.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning(source + ": the sound table is not a JSON object; the game runs silent");
        return std::nullopt;
    }
    AudioModelList list;
    auto rows = json.find("audioList");
    if (rows == json.end() || rows->is_null()) return list;
    if (!rows->is_array()) {
        engine::Log::Warning(source + ": 'audioList' is not a list; no sounds are loaded");
        return list;
    }
    std::set<AudioType> seen;
    int index = -1;
    for (const auto& row : *rows) {
        // Counted before the checks, so logged numbers match positions in the file, from 0, even
        // after skipped rows.
        ++index;
        const std::string where = source + ": row " + std::to_string(index);
        if (!row.is_object()) {
            engine::Log::Warning(where + " is not an object; skipped");
            continue;
        }
        auto type = row.find("audioType");
        std::optional<AudioType> audioType;
        if (type != row.end() && type->is_number_integer())
            audioType = AudioTypeFromInt(type->get<long long>());
        if (!audioType) {
            engine::Log::Warning(where + " names no known sound in 'audioType'; skipped");
            continue;
        }
        auto path = row.find("audioPath");
        if (path == row.end() || !path->is_string() || path->get<std::string>().empty()) {
            engine::Log::Warning(where + " has no 'audioPath'; skipped");
            continue;
        }
        // Recorded only after the path check, so a row without a path does not claim its sound: of
        // {3, ""} and {3, "a"} the second is kept.
        if (!seen.insert(*audioType).second) {
            engine::Log::Warning(where + " lists sound " + std::to_string(static_cast<int>(*audioType)) +
                                 " a second time; the first row is kept");
            continue;
        }
        list.audioList.push_back({*audioType, path->get<std::string>()});
    }
    return list;
}
