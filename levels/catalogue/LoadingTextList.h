#pragma once
// A catalogue asset ("Json/LoadInfo/Line_Load_Info"): the styles of one game type in display order.
//   {"LoadingText_List":[{"style":1,"styleName":"Style 1","levelPackage":"line_1",
//                         "saveName":"Line_Style_1","totalLevel":200}, ...]}
#include <cstdint>
#include <string>
#include <vector>

struct LodingTextInfo {
    int32_t style = 0;         // the LevelStyle number
    std::string styleName;     // shown and logged
    std::string levelPackage;  // the level file inside the mode's level folder
    std::string saveName;      // the preference key of the progress record
    int32_t totalLevel = 0;    // not used: the parse counts the levels

    bool operator==(const LodingTextInfo&) const = default;
};

struct LoadingTextList {
    std::vector<LodingTextInfo> LoadingText_List;

    // Members the record lacks keep their defaults and unknown members are ignored. A text that
    // is not a JSON object, or whose list is not a list, gives no entries; an entry that is not
    // an object or holds a member of the wrong type is left out. Each such fault adds a line to
    // `errors` (a bad "totalLevel", which is not used, keeps its entry).
    static LoadingTextList FromJson(const std::string& text, std::vector<std::string>& errors);
};
