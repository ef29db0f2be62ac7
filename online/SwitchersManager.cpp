/*
 * Fills the switch record from stored JSON text and decides whether the switches under the day
 * rule are on. Init replaces the whole record through FunctionOption::FromJson; until it has run,
 * the queries answer from the defaults. The day rule reads the device clock and the stored install
 * time on each call, so a switch can turn on while the game runs.
 */
#include "online/SwitchersManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/json/JsonText.h"
#include "framework/storage/CommonDataManager.h"
#include "online/TimeUtils.h"

namespace {

namespace jr = tarvolen::json_read;
using nlohmann::ordered_json;

void WrongType(const char* field) {
    engine::Log::Warning(std::string("FunctionOption: \"") + field +
                         "\" has the wrong type; the default is used");
}

// A missing or mistyped field leaves `out` untouched, so the default already in the caller's
// record survives.
void ReadBool(const ordered_json& json, const char* field, bool& out) {
    const ordered_json* v = jr::Member(json, field);
    if (!v) return;
    if (auto b = jr::Bool(v))
        out = *b;
    else
        WrongType(field);
}

}  // namespace

FunctionOption FunctionOption::FromJson(const ordered_json& json) {
    FunctionOption o;
    // Text such as "[1]" is valid JSON and gets past Init's parse check, so it is stopped here.
    if (!json.is_object()) {
        engine::Log::Warning(
            "FunctionOption: the stored switches are not a JSON object; the defaults are used");
        return o;
    }
    ReadBool(json, "speed_up", o.speed_up);
    ReadBool(json, "count_off", o.count_off);
    ReadBool(json, "turntable", o.turntable);
    ReadBool(json, "skip_30_min", o.skip_30_min);
    ReadBool(json, "gold_turntable", o.gold_turntable);
    ReadBool(json, "rate_us_reward", o.rate_us_reward);
    ReadBool(json, "singel_free_bonus", o.singel_free_bonus);
    ReadBool(json, "start_show_free_bottom_prop", o.start_show_free_bottom_prop);
    if (const ordered_json* v = jr::Member(json, "start_show_free_bottom_prop_time")) {
        if (auto i = jr::Int32(v))
            o.start_show_free_bottom_prop_time = *i;
        else
            WrongType("start_show_free_bottom_prop_time");
    }
    return o;
}

void SwitchersManager::Init() {
    const std::string text = CommonDataManager::Instance().FunctionOptionConfig();
    if (text.empty()) return;
    auto json = tarvolen::ParseJson(text);
    if (!json) {
        engine::Log::Warning("SwitchersManager: the stored switches are not JSON; the defaults are used");
        return;
    }
    option = FunctionOption::FromJson(*json);
}

bool SwitchersManager::ShowAfterDayRule(bool on) const {
    if (!on) return false;
    if (!option.start_show_free_bottom_prop) return true;
    const int64_t now = TimeUtils::GetCurrentUTSeconds();
    const int64_t installed = CommonDataManager::Instance().FirstInstallTime();
    int64_t passed = 0;
    // A difference too large for 64 bits is held at the limit on its true side: a hugely negative
    // install time counts as long ago and passes the rule, the opposite case fails it.
    if (__builtin_sub_overflow(now, installed, &passed))
        passed = installed < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    // The comparison is strict and counts elapsed seconds, not calendar days. With 3 days the
    // limit is 259200: exactly 259200 seconds still gives false, 259201 gives true.
    return passed > TimeUtils::DayToSeconds(option.start_show_free_bottom_prop_time);
}
