/*
 * Converts the game's settings record to and from JSON through a single field list, ForEachField.
 * ToJson writes every listed field, while FromJson starts from the defaults and replaces only
 * those the input supplies with a usable value. One bad field therefore never costs the others.
 */
#include "levels/types/Game_Data.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/json/JsonText.h"

namespace {

using json = nlohmann::ordered_json;

// Visits every field with its key; the same list serves writing and reading.
template <class D, class F>
void ForEachField(D& d, F&& f) {
    // The strings are the stored keys, odd spellings included; changing one makes existing records
    // fall back to the default for that field. A field of a new type also needs a Read overload
    // below.
    f("Gift_Limit", d.Gift_Limit);
    f("Gift_Rate_Down", d.Gift_Rate_Down);
    f("Gift_Rate_Up", d.Gift_Rate_Up);
    f("gift_Show_Time", d.gift_Show_Time);
    f("Dial_Limit", d.Dial_Limit);
    f("Dial_Rate_Down", d.Dial_Rate_Down);
    f("Dial_Rate_Up", d.Dial_Rate_Up);
    f("Dial_Show_Time", d.Dial_Show_Time);
    f("InterstitialAd_Limit", d.InterstitialAd_Limit);
    f("InterstitialAd_POP", d.InterstitialAd_POP);
    f("rateApp_Limit", d.rateApp_Limit);
    f("rateApp_POP", d.rateApp_POP);
    f("dayFreeGoldCount", d.dayFreeGoldCount);
    f("m_ShowRewardInInterstitial", d.m_ShowRewardInInterstitial);
    f("showBanner", d.showBanner);
    f("gameTypeOrder", d.gameTypeOrder);
    f("pushOpenScreenLockLevel", d.pushOpenScreenLockLevel);
    f("FillGame", d.FillGame);
    f("LineGame", d.LineGame);
    f("OneLineGame", d.OneLineGame);
    f("AwardLevelInterval", d.AwardLevelInterval);
    f("m_nUnlockSign", d.m_nUnlockSign);
    f("m_nUnlockAchievement", d.m_nUnlockAchievement);
    f("m_nUnlockGlobalAndFriandRank", d.m_nUnlockGlobalAndFriandRank);
    f("m_nUnlcokActivity", d.m_nUnlcokActivity);
    f("m_nUnlockSuperPainter", d.m_nUnlockSuperPainter);
    f("m_nUnlockCashChallenge", d.m_nUnlockCashChallenge);
}

namespace jr = tarvolen::json_read;

// Like the other overloads, it writes to the field only on success, which is how the default
// survives a wrong type.
bool Read(const json& v, int32_t& out) {
    auto i = jr::Int32(&v);
    if (i) out = *i;
    return i.has_value();
}

bool Read(const json& v, bool& out) {
    auto b = jr::Bool(&v);
    if (b) out = *b;
    return b.has_value();
}

bool Read(const json& v, std::string& out) {
    auto s = jr::String(&v);
    if (s) out = std::move(*s);
    return s.has_value();
}

// All or nothing: [3, 1, "x"] is refused as a whole, so a list is never left half read.
bool Read(const json& v, std::vector<int32_t>& out) {
    if (!v.is_array()) return false;
    std::vector<int32_t> values;
    for (const auto& e : v) {
        auto i = jr::Int32(&e);
        if (!i) return false;
        values.push_back(*i);
    }
    out = std::move(values);
    return true;
}

}  // namespace

json Game_Data::ToJson() const {
    json out = json::object();
    // The ordered JSON type keeps insertion order, so the output follows the field list.
    ForEachField(*this, [&](const char* key, const auto& value) { out[key] = value; });
    return out;
}

Game_Data Game_Data::FromJson(const json& in) {
    Game_Data d;
    if (!in.is_object()) {
        engine::Log::Warning("Game_Data: the record is not a JSON object; defaults are kept");
        return d;
    }
    ForEachField(d, [&](const char* key, auto& field) {
        auto it = in.find(key);
        // An absent or null key keeps the default without a warning, so records lacking newer
        // fields load quietly.
        if (it == in.end() || it->is_null()) return;
        if (!Read(*it, field))
            engine::Log::Warning(std::string("Game_Data: \"") + key +
                                 "\" has the wrong type; the default is kept");
    });
    return d;
}
