#pragma once
// Feature switches from a switch record kept as JSON text in the common data. Nothing in the
// game stores such a text yet, so the switches keep the defaults below.
#include <nlohmann/json_fwd.hpp>

#include "framework/singleton/Singleton.h"

// The switch record, as stored.
struct FunctionOption {
    bool speed_up = true;
    bool count_off = true;  // subject to the day rule
    bool turntable = true;
    bool skip_30_min = false;  // subject to the day rule
    bool gold_turntable = false;
    bool rate_us_reward = true;
    bool singel_free_bonus = false;
    bool start_show_free_bottom_prop = true;   // whether the day rule applies
    int start_show_free_bottom_prop_time = 3;  // days after the first install

    // Fields that are missing keep their defaults; fields of the wrong type too, with a log line.
    static FunctionOption FromJson(const nlohmann::ordered_json& json);
};

class SwitchersManager : public Singleton<SwitchersManager> {
public:
    FunctionOption option;

    // Reads the stored switch text when there is one; unreadable text keeps the defaults.
    void Init();

    bool ShouldShowSpeedUP() const { return option.speed_up; }
    bool ShouldShowTurntable() const { return option.turntable; }
    bool ShouldShowGoldTurntable() const { return option.gold_turntable; }
    bool ShouldShowCountoff() const { return ShowAfterDayRule(option.count_off); }
    bool ShouldShowSkip30Min() const { return ShowAfterDayRule(option.skip_30_min); }
    bool ShouldShowRewardRateUs() const { return false; }

private:
    // On, and either the day rule is off or more than the rule's days passed since install.
    bool ShowAfterDayRule(bool on) const;
};
