/*
 * Turns the text of a catalogue asset into a list, salvaging what it can: a fault in the document
 * ends the parse with an empty list, while a fault in one entry costs at most that entry. The
 * surviving entries keep their order.
 */
#include "levels/catalogue/LoadingTextList.h"

#include "framework/json/JsonFields.h"

namespace lj = tarvolen::json_read;

LoadingTextList LoadingTextList::FromJson(const std::string& text, std::vector<std::string>& errors) {
    LoadingTextList list;
    std::string error;
    auto doc = lj::ParseObject(text, error);
    if (!doc) {
        errors.push_back(error);
        return list;
    }
    auto it = doc->find("LoadingText_List");
    // An absent list is no fault: the result is empty and no error is added.
    if (it == doc->end()) return list;
    if (!it->is_array()) {
        errors.push_back("\"LoadingText_List\" is not a list");
        return list;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        // The number is the position in the asset, not in the result: once entry 1 is left out,
        // entry 2 lands at index 1.
        const std::string where = "entry " + std::to_string(i) + ": ";
        if (!e.is_object()) {
            errors.push_back(where + "not an object; left out");
            continue;
        }
        LodingTextInfo info;
        // The chain stops at the first member that fails, so a bad entry adds one line however
        // many members are wrong.
        if (!lj::ReadInt(e, "style", info.style, error) ||
            !lj::ReadString(e, "styleName", info.styleName, error) ||
            !lj::ReadString(e, "levelPackage", info.levelPackage, error) ||
            !lj::ReadString(e, "saveName", info.saveName, error)) {
            errors.push_back(where + error + "; left out");
            continue;
        }
        // The count is not used, so a bad one costs the style nothing.
        if (!lj::ReadInt(e, "totalLevel", info.totalLevel, error))
            errors.push_back(where + error + "; ignored");
        list.LoadingText_List.push_back(std::move(info));
    }
    return list;
}
