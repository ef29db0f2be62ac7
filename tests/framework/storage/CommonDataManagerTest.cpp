/*
 * Checks the typed properties that keep player data in the preference store. Each test works on a
 * fresh engine fixture, so it begins with no stored keys. Values are written through the setters
 * and read back through the getters, while the raw store is inspected for the exact key and
 * format. Some tests write to the store directly, to see how a getter copes with text that no
 * setter would produce.
 */
#include "framework/storage/CommonDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "tests/framework/FrameworkTest.h"

using engine::PlayerPrefs;

namespace {

class CommonDataManagerTest : public ::testing::Test {
protected:
    // Declared before data because members are initialized in order: the engine is up before
    // Instance is called.
    fwtest::EngineFixture env;
    CommonDataManager& data = CommonDataManager::Instance();
};

TEST_F(CommonDataManagerTest, AFreshInstallReadsTheDefaults) {
    // The network group and the rating flag are the two defaults that differ from zero, false or
    // empty text.
    EXPECT_EQ(data.NetWorkGroupId(), -1);
    EXPECT_EQ(data.FirstInstallTime(), 0);
    EXPECT_EQ(data.FreeSlotTime(), 0);
    EXPECT_TRUE(data.HasRateUs());
    for (bool b : {data.HasFacebookLogin(), data.ShouldShowPureAdMode(), data.BannerShow()}) EXPECT_FALSE(b);
    for (int n : {data.OpenTimes(), data.ReportWatchAd(), data.ReportWatchInter(), data.LaunchCount()})
        EXPECT_EQ(n, 0);
    for (const std::string& s :
         {data.UserID(), data.UserCountry(), data.UserName(), data.AdsModels(),
          data.MoneyTurnDaysRemoteConfig(), data.SlotsState(), data.FunctionOptionConfig(),
          data.LastShowRateUsViewTime(), data.AppflyerInfo(), data.VideoConfig(), data.InterstitlalConfig(),
          data.UserClothList(), data.UserBadgeList(), data.GameData(), data.UserData(), data.AdvertiseId(),
          data.UnlockGameInfo(), data.LastPlayInfo()})
        EXPECT_EQ(s, "");
}

TEST_F(CommonDataManagerTest, EachPropertyLivesUnderSlashAndItsKeyName) {
    // One property: the full key expected in the store, a call that sets it and a check that the
    // getter returns what was set.
    struct Row {
        const char* stored;
        std::function<void()> set;
        std::function<bool()> readsBack;
    };
    // Key names are saved data: changing one makes values stored under the old name unreachable.
    // They follow no single style, so each is spelled out here exactly, including its case. A new
    // property needs a row and a higher count below.
    const Row rows[] = {
        {"/user_id", [&] { data.SetUserID("u1"); }, [&] { return data.UserID() == "u1"; }},
        {"/Open_Times", [&] { data.SetOpenTimes(3); }, [&] { return data.OpenTimes() == 3; }},
        {"/user_country", [&] { data.SetUserCountry("DE"); }, [&] { return data.UserCountry() == "DE"; }},
        {"/user_name", [&] { data.SetUserName("Ada"); }, [&] { return data.UserName() == "Ada"; }},
        {"/key_facebook_has_login", [&] { data.SetHasFacebookLogin(true); },
         [&] { return data.HasFacebookLogin(); }},
        {"/admodel", [&] { data.SetAdsModels("{}"); }, [&] { return data.AdsModels() == "{}"; }},
        {"/money_turntable_days_remote_config", [&] { data.SetMoneyTurnDaysRemoteConfig("7"); },
         [&] { return data.MoneyTurnDaysRemoteConfig() == "7"; }},
        {"/daily_bonus_state", [&] { data.SetSlotsState("s"); }, [&] { return data.SlotsState() == "s"; }},
        {"/daily_slot_time", [&] { data.SetFreeSlotTime(99); }, [&] { return data.FreeSlotTime() == 99; }},
        {"/function_option", [&] { data.SetFunctionOptionConfig("f"); },
         [&] { return data.FunctionOptionConfig() == "f"; }},
        {"/last_show_rateusview_time", [&] { data.SetLastShowRateUsViewTime("t"); },
         [&] { return data.LastShowRateUsViewTime() == "t"; }},
        {"/show_ad_mode", [&] { data.SetShouldShowPureAdMode(true); },
         [&] { return data.ShouldShowPureAdMode(); }},
        {"/appflyer", [&] { data.SetAppflyerInfo("a"); }, [&] { return data.AppflyerInfo() == "a"; }},
        {"/k_video_config", [&] { data.SetVideoConfig("v"); }, [&] { return data.VideoConfig() == "v"; }},
        {"/k_interstitla_config", [&] { data.SetInterstitlalConfig("i"); },
         [&] { return data.InterstitlalConfig() == "i"; }},
        {"/user_cloth_list", [&] { data.SetUserClothList("c"); },
         [&] { return data.UserClothList() == "c"; }},
        {"/user_badge_list", [&] { data.SetUserBadgeList("b"); },
         [&] { return data.UserBadgeList() == "b"; }},
        {"/gameData", [&] { data.SetGameData("g"); }, [&] { return data.GameData() == "g"; }},
        {"/userData", [&] { data.SetUserData("d"); }, [&] { return data.UserData() == "d"; }},
        {"/network_gro", [&] { data.SetNetWorkGroupId(2); }, [&] { return data.NetWorkGroupId() == 2; }},
        {"/k_advertiseId", [&] { data.SetAdvertiseId("ad"); }, [&] { return data.AdvertiseId() == "ad"; }},
        {"/unlockGameTypeInfo", [&] { data.SetUnlockGameInfo("u"); },
         [&] { return data.UnlockGameInfo() == "u"; }},
        {"/lastPlayInfo", [&] { data.SetLastPlayInfo("l"); }, [&] { return data.LastPlayInfo() == "l"; }},
        {"/k_showBanner", [&] { data.SetBannerShow(true); }, [&] { return data.BannerShow(); }},
        {"/k_repoAd", [&] { data.SetReportWatchAd(5); }, [&] { return data.ReportWatchAd() == 5; }},
        {"/k_repoInterAd", [&] { data.SetReportWatchInter(6); },
         [&] { return data.ReportWatchInter() == 6; }},
        {"/K_ReportLaunch", [&] { data.SetLaunchCount(21); }, [&] { return data.LaunchCount() == 21; }},
        {"/key_first_install_time", [&] { data.SetFirstInstallTime(1767225600); },
         [&] { return data.FirstInstallTime() == 1767225600; }},
        {"/has_rateus", [&] { data.SetHasRateUs(false); }, [&] { return data.HasRateUs(); }},
    };
    EXPECT_EQ(std::size(rows), 29u);
    for (const Row& r : rows) {
        // The key must be absent until its own setter runs. Since the rows share one store, this
        // also catches two properties writing to the same key.
        EXPECT_FALSE(PlayerPrefs::HasKey(r.stored)) << r.stored;
        r.set();
        EXPECT_TRUE(PlayerPrefs::HasKey(r.stored)) << r.stored;
        // The rating row stores false yet expects the getter to return true, so it passes for a
        // different reason than the other rows.
        EXPECT_TRUE(r.readsBack()) << r.stored;
    }
    // The fallback of -1 tells a stored 0 from a missing key; the next line uses it the same way.
    EXPECT_EQ(PlayerPrefs::GetInt("/has_rateus", -1), 0);  // the flag is kept, the getter ignores it
    EXPECT_EQ(PlayerPrefs::GetInt("/key_facebook_has_login", -1), 1);
    // The key constant is passed without a slash, so HasKey on the manager adds the prefix itself.
    EXPECT_TRUE(data.HasKey(CommonDataManager::USER_ID));
}

TEST_F(CommonDataManagerTest, UserNameFallsBackOnTheUserId) {
    struct Row {
        const char* userId;
        const char* expected;
    };
    // An id longer than ten characters becomes "User_" plus its last ten: 13 characters lose the
    // first three, 11 lose the first one. Exactly ten or fewer are returned unchanged. No name has
    // been stored yet, so each new id shows through at once.
    for (Row r : {Row{"1234567890123", "User_4567890123"}, Row{"12345678901", "User_2345678901"},
                  Row{"1234567890", "1234567890"}, Row{"abc", "abc"}, Row{"", ""}}) {
        data.SetUserID(r.userId);
        EXPECT_EQ(data.UserName(), r.expected) << r.userId;
    }
    // With this id the fallback would be "User_4567890123", so an empty result can only be the
    // stored name.
    data.SetUserID("1234567890123");
    data.SetUserName("");  // a stored name wins, even an empty one
    EXPECT_EQ(data.UserName(), "");
}

TEST_F(CommonDataManagerTest, TimesAreDecimalTextAndReadZeroWhenUnreadable) {
    data.SetFirstInstallTime(1767225600);
    // The time is kept as a string entry, not as an integer one, so it has to be read with
    // GetString.
    EXPECT_EQ(PlayerPrefs::GetString("/key_first_install_time"), "1767225600");
    EXPECT_EQ(data.FirstInstallTime(), 1767225600);

    // Debug logging is switched on for this test because the message checked at the end is looked
    // for in the captured log.
    fwtest::DebugLogOn log;
    testsupport::LogCapture capture;
    struct Row {
        const char* text;
        int64_t reads;
    };
    // Spaces around the number are ignored. Halves round to the even neighbour: 12.5 gives 12 and
    // 13.5 gives 14. Words read as 0, and so does the 20-digit number, which exceeds the int64
    // maximum of about 9.22e18.
    for (Row r : {Row{"", 0}, Row{" 42 ", 42}, Row{"12.5", 12}, Row{"13.5", 14}, Row{"soon", 0},
                  Row{"99999999999999999999", 0}}) {
        // Writes past the setter, straight to the stored key, since the setter takes a number and
        // could not store such text.
        PlayerPrefs::SetString("/daily_slot_time", r.text);
        EXPECT_EQ(data.FreeSlotTime(), r.reads) << '"' << r.text << '"';
    }
    // The message names the key without its leading slash.
    EXPECT_TRUE(capture.Contains("common data 'daily_slot_time' is not a number, reading 0"));
}

}  // namespace
