/*
 * Passes typed settings to and from the preference store, so a getter called right after its
 * setter already sees the new value. Text, int and bool entries go straight through GetValue and
 * SaveValue, each getter naming the default for an absent key. The two int64_t times travel as
 * decimal text and come back through GetTimeText, which turns unreadable text into 0. UserName
 * derives its answer when no name is stored, from UserID and the two UTF-8 helpers.
 */
#include "framework/storage/CommonDataManager.h"

#include "engine/core/Log.h"
#include "framework/debug/Debugger.h"
#include "framework/utils/ConvertUtil.h"

namespace {

// The last `count` characters of UTF-8 text, never splitting one.
std::string LastChars(const std::string& text, size_t count) {
    size_t at = text.size();
    // Steps back byte by byte and counts a character only on reaching its first byte, so the cut
    // falls in front of a whole character. With "aé" (bytes 61 C3 A9) and count 1, A9 is passed
    // uncounted, C3 makes seen 1, and the text from index 1 is returned. Text with fewer
    // characters than count comes back whole, because at stops at 0.
    for (size_t seen = 0; at > 0 && seen < count;) {
        --at;
        // UTF-8 continuation bytes have the top bits 10, so the mask gives 0x80 for them and for
        // no other byte.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++seen;
    }
    return text.substr(at);
}

// Counts code points rather than bytes, so "é" is 1 although it takes two bytes. It uses the same
// first-byte test as LastChars; change both together, or the limit and the cut in UserName will
// disagree.
size_t CharCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

bool CommonDataManager::HasKey(const std::string& key) const {
    // The empty tag must match the one in SaveValue and GetValue, so that all three look at the
    // same entry, such as "/user_name".
    return CustomPlayerPrefs::Instance().HasKey(key, "");
}

int64_t CommonDataManager::GetTimeText(const char* key) const {
    std::string text = GetValue<std::string>(key, "");
    // An absent entry and an empty one both arrive as "" and give 0 without a log line; only text
    // that fails to parse is logged.
    if (text.empty()) return 0;
    try {
        return ConvertUtil::Str2Long(text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("common data '") + key +
                             "' is not a number, reading 0: " + e.what());
        // The unreadable entry is not rewritten here, so each read warns again until a setter
        // replaces it.
        return 0;
    }
}

std::string CommonDataManager::UserID() const {
    return GetValue<std::string>(USER_ID, "");
}
// Also changes what UserName answers for as long as no name is stored.
void CommonDataManager::SetUserID(const std::string& value) {
    SaveValue<std::string>(USER_ID, value);
}

int CommonDataManager::OpenTimes() const {
    return GetValue<int>(Open_Times, 0);
}
void CommonDataManager::SetOpenTimes(int value) {
    SaveValue<int>(Open_Times, value);
}

std::string CommonDataManager::UserCountry() const {
    return GetValue<std::string>(USER_COUNTRY, "");
}
void CommonDataManager::SetUserCountry(const std::string& value) {
    SaveValue<std::string>(USER_COUNTRY, value);
}

std::string CommonDataManager::UserName() const {
    // Presence decides, not content: a name stored as empty text is returned empty and does not
    // fall back to the id.
    if (HasKey(USER_NAME)) return GetValue<std::string>(USER_NAME, "");
    std::string id = UserID();
    // An id of exactly 10 characters is returned whole, and an empty id gives an empty name.
    if (CharCount(id) <= 10) return id;
    // "ABCDEFGHIJKL" has 12 characters and becomes "User_CDEFGHIJKL". Ids with the same last ten
    // characters give the same name, so it cannot identify a user. The result is not stored and
    // follows a later change of the id.
    return "User_" + LastChars(id, 10);
}
void CommonDataManager::SetUserName(const std::string& value) {
    SaveValue<std::string>(USER_NAME, value);
}

bool CommonDataManager::HasFacebookLogin() const {
    // Bools sit in int entries as 1 or 0, and only 1 reads as true.
    return GetValue<bool>(KEY_FACEBOOKLOGIN, false);
}
void CommonDataManager::SetHasFacebookLogin(bool value) {
    SaveValue<bool>(KEY_FACEBOOKLOGIN, value);
}

std::string CommonDataManager::AdsModels() const {
    return GetValue<std::string>(KEY_ADMODEL, "");
}
void CommonDataManager::SetAdsModels(const std::string& value) {
    SaveValue<std::string>(KEY_ADMODEL, value);
}

std::string CommonDataManager::MoneyTurnDaysRemoteConfig() const {
    return GetValue<std::string>(KEY_MONEY_TURNTABLE_DAYS_REMOTE_CONFIG, "");
}
void CommonDataManager::SetMoneyTurnDaysRemoteConfig(const std::string& value) {
    SaveValue<std::string>(KEY_MONEY_TURNTABLE_DAYS_REMOTE_CONFIG, value);
}

int64_t CommonDataManager::FirstInstallTime() const {
    // 0 stands for never set as well as for a stored 0; HasKey tells the two apart.
    return GetTimeText(KEY_FIRST_INSTALL_TIME);
}
void CommonDataManager::SetFirstInstallTime(int64_t value) {
    SaveValue<std::string>(KEY_FIRST_INSTALL_TIME, std::to_string(value));
}

std::string CommonDataManager::SlotsState() const {
    return GetValue<std::string>(KEY_DAILY_BONUS_STATE, "");
}
void CommonDataManager::SetSlotsState(const std::string& value) {
    SaveValue<std::string>(KEY_DAILY_BONUS_STATE, value);
}

int64_t CommonDataManager::FreeSlotTime() const {
    return GetTimeText(KEY_DAILY_SLOT_TIME);
}
void CommonDataManager::SetFreeSlotTime(int64_t value) {
    SaveValue<std::string>(KEY_DAILY_SLOT_TIME, std::to_string(value));
}

std::string CommonDataManager::FunctionOptionConfig() const {
    return GetValue<std::string>(KEY_FUCTION_OPTION, "");
}
void CommonDataManager::SetFunctionOptionConfig(const std::string& value) {
    SaveValue<std::string>(KEY_FUCTION_OPTION, value);
}

std::string CommonDataManager::LastShowRateUsViewTime() const {
    // Text in and out: unlike FirstInstallTime and FreeSlotTime, nothing is parsed here, so the
    // caller owns the format.
    return GetValue<std::string>(KEY_LAST_SHOW_RATEUSVIEW_TIME, "");
}
void CommonDataManager::SetLastShowRateUsViewTime(const std::string& value) {
    SaveValue<std::string>(KEY_LAST_SHOW_RATEUSVIEW_TIME, value);
}

bool CommonDataManager::HasRateUs() const {
    return true;
}
void CommonDataManager::SetHasRateUs(bool value) {
    SaveValue<bool>(KEY_HAS_RATEUS, value);
}

bool CommonDataManager::ShouldShowPureAdMode() const {
    return GetValue<bool>(KEY_SHOW_AD_MODE, false);
}
void CommonDataManager::SetShouldShowPureAdMode(bool value) {
    SaveValue<bool>(KEY_SHOW_AD_MODE, value);
}

std::string CommonDataManager::AppflyerInfo() const {
    return GetValue<std::string>(KEY_APP_FLYER, "");
}
void CommonDataManager::SetAppflyerInfo(const std::string& value) {
    SaveValue<std::string>(KEY_APP_FLYER, value);
}

std::string CommonDataManager::VideoConfig() const {
    return GetValue<std::string>(KEY_VIDEO_CONFIG, "");
}
void CommonDataManager::SetVideoConfig(const std::string& value) {
    SaveValue<std::string>(KEY_VIDEO_CONFIG, value);
}

std::string CommonDataManager::InterstitlalConfig() const {
    return GetValue<std::string>(KEY_INTERSTITAL, "");
}
void CommonDataManager::SetInterstitlalConfig(const std::string& value) {
    SaveValue<std::string>(KEY_INTERSTITAL, value);
}

std::string CommonDataManager::UserClothList() const {
    return GetValue<std::string>(KEY_USER_CLOTH, "");
}
void CommonDataManager::SetUserClothList(const std::string& value) {
    SaveValue<std::string>(KEY_USER_CLOTH, value);
}

std::string CommonDataManager::UserBadgeList() const {
    return GetValue<std::string>(KEY_USER_BADGE, "");
}
void CommonDataManager::SetUserBadgeList(const std::string& value) {
    SaveValue<std::string>(KEY_USER_BADGE, value);
}

std::string CommonDataManager::GameData() const {
    // Handed over unparsed, with "" for an absent entry, so a caller that parses it must deal with
    // empty text first.
    return GetValue<std::string>(KEY_GAME_DATA, "");
}
void CommonDataManager::SetGameData(const std::string& value) {
    // Replaces the whole text; changing a part means reading it, editing it and writing it all
    // back.
    SaveValue<std::string>(KEY_GAME_DATA, value);
}

std::string CommonDataManager::UserData() const {
    return GetValue<std::string>(KEY_USER_DATA, "");
}
void CommonDataManager::SetUserData(const std::string& value) {
    SaveValue<std::string>(KEY_USER_DATA, value);
}

int CommonDataManager::NetWorkGroupId() const {
    // The default -1 keeps a group never set apart from a stored group 0.
    return GetValue<int>(KEY_NETWORK_GROUP, -1);
}
void CommonDataManager::SetNetWorkGroupId(int value) {
    SaveValue<int>(KEY_NETWORK_GROUP, value);
}

std::string CommonDataManager::AdvertiseId() const {
    return GetValue<std::string>(KEY_AdvertiseId, "");
}
void CommonDataManager::SetAdvertiseId(const std::string& value) {
    SaveValue<std::string>(KEY_AdvertiseId, value);
}

std::string CommonDataManager::UnlockGameInfo() const {
    return GetValue<std::string>(KEY_UNLOCKGAMEINFO, "");
}
void CommonDataManager::SetUnlockGameInfo(const std::string& value) {
    SaveValue<std::string>(KEY_UNLOCKGAMEINFO, value);
}

std::string CommonDataManager::LastPlayInfo() const {
    return GetValue<std::string>(KEY_LASTPLAYINFO, "");
}
void CommonDataManager::SetLastPlayInfo(const std::string& value) {
    SaveValue<std::string>(KEY_LASTPLAYINFO, value);
}

bool CommonDataManager::BannerShow() const {
    return GetValue<bool>(KEY_ShowBanner, false);
}
void CommonDataManager::SetBannerShow(bool value) {
    SaveValue<bool>(KEY_ShowBanner, value);
}

int CommonDataManager::ReportWatchAd() const {
    return GetValue<int>(KEY_ReportWatchAD, 0);
}
void CommonDataManager::SetReportWatchAd(int value) {
    SaveValue<int>(KEY_ReportWatchAD, value);
}

int CommonDataManager::ReportWatchInter() const {
    return GetValue<int>(KEY_ReportWatchInter, 0);
}
void CommonDataManager::SetReportWatchInter(int value) {
    SaveValue<int>(KEY_ReportWatchInter, value);
}

int CommonDataManager::LaunchCount() const {
    return GetValue<int>(key_LaunchCount, 0);
}
void CommonDataManager::SetLaunchCount(int value) {
    SaveValue<int>(key_LaunchCount, value);
}
