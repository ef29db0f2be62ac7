#pragma once
// The sound table: which clip each sound plays.
//   { "audioList": [ { "audioType": 3, "audioPath": "Audio/ClikcButton" }, ... ] }
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/AudioType.h"

struct AudioModel {
    AudioType audioType = AudioType::Success;
    std::string audioPath;
};

struct AudioModelList {
    std::vector<AudioModel> audioList;

    // Nothing when the text is not a JSON object. Rows that name no sound or no path are
    // logged and left out, and so is a second row for a sound already listed (the first
    // one wins), so one bad row never silences the rest.
    static std::optional<AudioModelList> FromJson(const std::string& text, const std::string& source);
};
