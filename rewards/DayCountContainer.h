#pragma once
// Named counters that start again from zero every day (by the server-corrected day number),
// stored under "Day_Data" straight in the preference store, without a flush of their own:
//
//   DayCountContainer::Instance()->SetCount("FreeADGold",
//   DayCountContainer::Instance()->GetCount("FreeADGold") + 1);
//
// An empty, missing or unreadable stored record is a new one (date 0).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/singleton/MonoSingleton.h"

// The stored record; both maps keep the order their names came in.
struct DayCountModel {
    std::vector<std::pair<std::string, int32_t>> data;
    std::vector<std::pair<std::string, std::string>> stringdata;
    int32_t date = 0;

    std::string ToJson() const;
    // Nothing for a text that is not such a record.
    static std::optional<DayCountModel> FromJson(const std::string& text);
    // A new day clears both maps; true when it did.
    bool CheckDate(int32_t today);

    bool operator==(const DayCountModel&) const = default;
};

class DayCountContainer : public tarvolen::MonoSingleton<DayCountContainer> {
public:
    static constexpr const char* DAY_DATA = "Day_Data";

    int32_t GetCount(const std::string& key);
    void SetCount(const std::string& key, int32_t count);
    void Delete(const std::string& key);

    const DayCountModel& model() const { return m_model; }

protected:
    void Awake() override;

private:
    void CheckDate();
    void Store() const;
    DayCountModel m_model;
};
