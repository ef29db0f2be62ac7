#pragma once
// The free gift's day: gifts paid today under "gift", and the timer that offers the gift's
// button (ShowGiftButton, 17) between Gift_Rate_Down and Gift_Rate_Up seconds after the last
// round, for gift_Show_Time seconds, up to Gift_Limit gifts.
#include "framework/singleton/MonoSingleton.h"
#include "rewards/OfferCycle.h"

class GiftManager : public tarvolen::MonoSingleton<GiftManager> {
public:
    static constexpr const char* GIFT_MODEL = "gift";

    GiftManager();

    void StartGetGift() { m_cycle.Restart(*this); }
    void AddGiftCount(int i) { m_cycle.AddCount(i); }
    bool CheckCanGetGift() { return m_cycle.CheckCanGet(); }
    void StopTimer() { m_cycle.Stop(); }
    bool GetGiftButtonIsShow() const { return m_cycle.IsShown(); }
    const rewards::DayRecord& giftModel() const { return m_cycle.Record(); }

protected:
    void Awake() override { m_cycle.Load(); }
    void Start() override { StartGetGift(); }

private:
    rewards::OfferCycle m_cycle;
};
