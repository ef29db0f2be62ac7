/*
 * Turns the unlock record into JSON text and back, with game types written as their enum numbers,
 * so renumbering GameType would change what stored records mean.
 */
#include "levels/unlock/UnlockGameTypeInfo.h"

#include "framework/json/JsonFields.h"

namespace lj = tarvolen::json_read;

namespace {

std::vector<int32_t> Numbers(const std::vector<GameType>& types) {
    std::vector<int32_t> out;
    for (GameType t : types) out.push_back(static_cast<int32_t>(t));
    return out;
}

}  // namespace

std::string UnlockGameTypeInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["unlockTypes"] = Numbers(unlockTypes);
    doc["showUnlockTypes"] = Numbers(showUnlockTypes);
    return doc.dump();
}

std::optional<UnlockGameTypeInfo> UnlockGameTypeInfo::FromJson(const std::string& text, std::string& error) {
    UnlockGameTypeInfo info;
    // Answered before parsing, because an empty text is not a JSON object and would otherwise
    // count as damaged.
    if (text.empty()) return info;
    auto doc = lj::ParseObject(text, error);
    if (!doc) return std::nullopt;
    // One unreadable list rejects the whole record; a first list already filled into info is
    // discarded with it.
    if (!lj::ReadEnumList(*doc, "unlockTypes", info.unlockTypes, error) ||
        !lj::ReadEnumList(*doc, "showUnlockTypes", info.showUnlockTypes, error))
        return std::nullopt;
    return info;
}
