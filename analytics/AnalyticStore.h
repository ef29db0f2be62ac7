#pragma once
// Two of the Facebook reports' counters, read and written straight in the engine's preference
// store (no tag, no immediate save: they are flushed with the rest of the preferences).
#include <string>

class AnalyticStore {
public:
    static constexpr const char* AD_VIEW_TIME = "ad_view_time";
    static constexpr const char* OPEN_VIEW_TIME = "open_view_time";

    // Rewarded-video shows counted while the Facebook SDK was ready.
    static int AdViewNumber();
    static void SetAdViewNumber(int value);
    // Shop openings counted while the Facebook SDK was ready.
    static int ShopOpenTotalNumber();
    static void SetShopOpenTotalNumber(int value);
};
