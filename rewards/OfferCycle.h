#pragma once
// The daily offer shared by the lucky wheel and the free gift: a day record of what was paid
// today, and a timer that, while today's limit is not reached, waits a random number of seconds,
// offers the feature's button for a while, then starts again.
//
// The record is JSON, {"day":20441,"count":2}: `day` is the day number (days since 1970 by the
// server-corrected clock) on which the count must next be reset.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "framework/events/MessageDefines.h"

namespace rewards {

struct DayRecord {
    int day = 0;
    int count = 0;
    bool operator==(const DayRecord&) const = default;

    // An empty or unreadable text gives day 0 and count 0.
    static DayRecord Parse(const std::string& text);
    std::string ToJson() const;
    // On `today` or later than `day`: the count starts again, and `day` becomes tomorrow. True
    // when it was reset.
    bool ResetIfNewDay(int today);
};

// The wait before the button is offered: a whole number of seconds from `down` to `up` - 1,
// drawn by `draw(min, maxExclusive)`; `down` itself when `up` is not above it.
int OfferWaitSeconds(int down, int up, const std::function<int(int, int)>& draw);

class OfferCycle {
public:
    struct Settings {
        std::string recordKey;                                    // the preference holding the day record
        bool flushRecord = false;                                 // flushed to disk at every write
        MessageDefines message = MessageDefines::ShowGiftButton;  // offered (true) or withdrawn (false)
        std::function<int()> rateDown, rateUp, showTime, limit;
    };

    explicit OfferCycle(Settings settings);

    // Reads the record; the button starts withdrawn.
    void Load();
    // Stops the timer, withdraws the button and, while today's limit is not reached, waits,
    // offers the button and starts again after its time. The timer runs on `owner`.
    void Restart(engine::Component& owner);
    void Stop();
    // The day check: a new day resets the count; true while the count is below the limit.
    bool CheckCanGet();
    void AddCount(int n);
    bool IsShown() const { return m_shown; }
    const DayRecord& Record() const { return m_record; }

private:
    engine::Task Run();
    void SetShown(bool shown);
    void Store();

    Settings m_settings;
    DayRecord m_record;
    bool m_shown = false;
    engine::Component* m_owner = nullptr;
    engine::Coroutine m_timer;
};

}  // namespace rewards
