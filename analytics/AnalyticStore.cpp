/*
 * Each getter reads its counter from the preferences, with 0 for a missing entry, and each setter
 * overwrites it, so counting up is left to the caller.
 */
#include "analytics/AnalyticStore.h"

#include "engine/storage/PlayerPrefs.h"

int AnalyticStore::AdViewNumber() {
    return engine::PlayerPrefs::GetInt(AD_VIEW_TIME, 0);
}

void AnalyticStore::SetAdViewNumber(int value) {
    engine::PlayerPrefs::SetInt(AD_VIEW_TIME, value);
}

int AnalyticStore::ShopOpenTotalNumber() {
    return engine::PlayerPrefs::GetInt(OPEN_VIEW_TIME, 0);
}

void AnalyticStore::SetShopOpenTotalNumber(int value) {
    engine::PlayerPrefs::SetInt(OPEN_VIEW_TIME, value);
}
