#pragma once
// The lucky wheel's day: spins paid today under "discspinning" (flushed at every write), and the
// timer that offers the wheel's button (ShowDiscspinningButton, 18) between Dial_Rate_Down and
// Dial_Rate_Up seconds after the last round, for Dial_Show_Time seconds, up to Dial_Limit spins.
#include "framework/singleton/MonoSingleton.h"
#include "rewards/OfferCycle.h"

class DiscspinningManager : public tarvolen::MonoSingleton<DiscspinningManager> {
public:
    static constexpr const char* DISCSPINNING_MODEL = "discspinning";

    DiscspinningManager();

    void StartGetDiscspinning() { m_cycle.Restart(*this); }
    // One more spin today (the argument is not used).
    void AddDiscspinningCount(int) { m_cycle.AddCount(1); }
    bool CheckCanGetDiscspinning() { return m_cycle.CheckCanGet(); }
    void StopTimer() { m_cycle.Stop(); }
    bool GetDiscspinningButtonIsShow() const { return m_cycle.IsShown(); }
    const rewards::DayRecord& Record() const { return m_cycle.Record(); }

protected:
    void Awake() override { m_cycle.Load(); }
    void Start() override { StartGetDiscspinning(); }

private:
    rewards::OfferCycle m_cycle;
};
