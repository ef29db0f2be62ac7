/*
 * Pairs key constants with typed getters and setters, and hands both to CustomPlayerPrefs through
 * SaveValue and GetValue. A getter brings its own default for an absent entry, so reading never
 * creates one. A setter only hands the value over, and CustomPlayerPrefs decides when the store is
 * flushed to disk. The class adds no fields of its own, so what callers of Instance() share is the
 * store itself, to be used from the main thread only.
 */
#pragma once
// The game's process-wide settings and cached server data, one typed property each, kept in
// the preference store under "/" and the key name. Nothing is held in memory: every read asks
// the store and every write goes to it at once (with the store's flush rule).
#include <cstdint>
#include <string>

#include "framework/singleton/Singleton.h"
#include "framework/storage/CustomPlayerPrefs.h"

// Singleton builds this type with std::make_unique, so it must keep a parameterless constructor
// that can be called from outside. The lock in Instance() does not make a read followed by a write
// one step.
class CommonDataManager : public Singleton<CommonDataManager> {
public:
    // The strings, not the constants' names, find the saved values. Changing a string leaves the
    // old entry behind and makes its getter answer the default, and two constants with the same
    // string would overwrite each other's entry.
    static constexpr const char* USER_ID = "user_id";
    static constexpr const char* Open_Times = "Open_Times";
    static constexpr const char* USER_COUNTRY = "user_country";
    static constexpr const char* USER_NAME = "user_name";
    static constexpr const char* KEY_FACEBOOKLOGIN = "key_facebook_has_login";
    static constexpr const char* KEY_ADMODEL = "admodel";
    static constexpr const char* KEY_MONEY_TURNTABLE_DAYS_REMOTE_CONFIG =
        "money_turntable_days_remote_config";
    // Names a string entry holding decimal text, as KEY_DAILY_SLOT_TIME does; reading either as an
    // int would ask for the wrong kind of entry.
    static constexpr const char* KEY_FIRST_INSTALL_TIME = "key_first_install_time";
    static constexpr const char* KEY_DAILY_BONUS_STATE = "daily_bonus_state";
    static constexpr const char* KEY_DAILY_SLOT_TIME = "daily_slot_time";
    static constexpr const char* KEY_FUCTION_OPTION = "function_option";
    static constexpr const char* KEY_LAST_SHOW_RATEUSVIEW_TIME = "last_show_rateusview_time";
    static constexpr const char* KEY_HAS_RATEUS = "has_rateus";
    static constexpr const char* KEY_SHOW_AD_MODE = "show_ad_mode";
    static constexpr const char* KEY_APP_FLYER = "appflyer";
    static constexpr const char* KEY_VIDEO_CONFIG = "k_video_config";
    static constexpr const char* KEY_INTERSTITAL = "k_interstitla_config";
    static constexpr const char* KEY_USER_CLOTH = "user_cloth_list";
    static constexpr const char* KEY_USER_BADGE = "user_badge_list";
    static constexpr const char* KEY_GAME_DATA = "gameData";
    static constexpr const char* KEY_USER_DATA = "userData";
    static constexpr const char* KEY_NETWORK_GROUP = "network_gro";
    static constexpr const char* KEY_AdvertiseId = "k_advertiseId";
    static constexpr const char* KEY_UNLOCKGAMEINFO = "unlockGameTypeInfo";
    static constexpr const char* KEY_LASTPLAYINFO = "lastPlayInfo";
    static constexpr const char* KEY_ShowBanner = "k_showBanner";
    static constexpr const char* KEY_ReportWatchAD = "k_repoAd";
    static constexpr const char* KEY_ReportWatchInter = "k_repoInterAd";
    static constexpr const char* key_LaunchCount = "K_ReportLaunch";

    // Written as decimal text; read back as 0 when absent, empty or unreadable (logged).
    std::string UserID() const;
    void SetUserID(const std::string& value);
    int OpenTimes() const;
    void SetOpenTimes(int value);
    std::string UserCountry() const;
    void SetUserCountry(const std::string& value);
    // The stored name; else the user id when it has at most 10 characters, else "User_" and
    // its last 10.
    std::string UserName() const;
    // Once a name is stored, UserName no longer looks at the id.
    void SetUserName(const std::string& value);
    bool HasFacebookLogin() const;
    void SetHasFacebookLogin(bool value);
    std::string AdsModels() const;
    void SetAdsModels(const std::string& value);
    std::string MoneyTurnDaysRemoteConfig() const;
    void SetMoneyTurnDaysRemoteConfig(const std::string& value);
    int64_t FirstInstallTime() const;
    void SetFirstInstallTime(int64_t value);
    std::string SlotsState() const;
    void SetSlotsState(const std::string& value);
    int64_t FreeSlotTime() const;
    void SetFreeSlotTime(int64_t value);
    std::string FunctionOptionConfig() const;
    void SetFunctionOptionConfig(const std::string& value);
    std::string LastShowRateUsViewTime() const;
    void SetLastShowRateUsViewTime(const std::string& value);
    // Reads true whatever is stored; the setter keeps the flag.
    bool HasRateUs() const;
    void SetHasRateUs(bool value);
    bool ShouldShowPureAdMode() const;
    void SetShouldShowPureAdMode(bool value);
    std::string AppflyerInfo() const;
    void SetAppflyerInfo(const std::string& value);
    std::string VideoConfig() const;
    void SetVideoConfig(const std::string& value);
    std::string InterstitlalConfig() const;
    void SetInterstitlalConfig(const std::string& value);
    std::string UserClothList() const;
    void SetUserClothList(const std::string& value);
    std::string UserBadgeList() const;
    void SetUserBadgeList(const std::string& value);
    std::string GameData() const;
    void SetGameData(const std::string& value);
    std::string UserData() const;
    void SetUserData(const std::string& value);
    int NetWorkGroupId() const;
    // Storing -1 reads back just like a group never set.
    void SetNetWorkGroupId(int value);
    std::string AdvertiseId() const;
    void SetAdvertiseId(const std::string& value);
    std::string UnlockGameInfo() const;
    void SetUnlockGameInfo(const std::string& value);
    std::string LastPlayInfo() const;
    void SetLastPlayInfo(const std::string& value);
    bool BannerShow() const;
    void SetBannerShow(bool value);
    int ReportWatchAd() const;
    void SetReportWatchAd(int value);
    int ReportWatchInter() const;
    void SetReportWatchInter(int value);
    int LaunchCount() const;
    void SetLaunchCount(int value);

    // The preference store's generic access with the empty tag.
    template <class T>
    void SaveValue(const std::string& key, const T& value) {
        // The explicit T and the tag select the generic Save, which composes the key: "user_id" is
        // stored as "/user_id". A plain Save(key, value) with an int or a string would write the
        // bare key, where GetValue and HasKey here do not look. A type the generic form does not
        // know is logged as an error and not stored.
        CustomPlayerPrefs::Instance().Save<T>(key, value, "");
    }
    template <class T>
    T GetValue(const std::string& key, const T& defaultValue) const {
        // T must match the type used for saving, since int and bool live in int entries while
        // std::string and int64_t live in string entries. The method can be const because
        // Instance() returns a non-const reference; const covers this object, not the store.
        return CustomPlayerPrefs::Instance().GetValue<T>(key, defaultValue, "");
    }
    // Tells an absent entry from one that holds the default, which GetValue cannot do.
    bool HasKey(const std::string& key) const;

private:
    // Fits only keys whose setter writes std::to_string text.
    int64_t GetTimeText(const char* key) const;
};
