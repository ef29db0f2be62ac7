#pragma once
// Game parameters the server may set, with the defaults every run starts from.
// The check-in reply's "appConfig" replaces them key by key: a key that is
// absent, or of the wrong type, keeps its default.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Game_Data {
    int32_t Gift_Limit = 99;            // free gifts a day
    int32_t Gift_Rate_Down = 120;       // shortest wait (s) before the gift is offered again
    int32_t Gift_Rate_Up = 150;         // longest such wait (s)
    int32_t gift_Show_Time = 30;        // seconds the gift stays offered
    int32_t Dial_Limit = 999;           // lucky-wheel spins a day
    int32_t Dial_Rate_Down = 15;        // shortest wait (s) before the wheel is offered again
    int32_t Dial_Rate_Up = 30;          // longest such wait (s)
    int32_t Dial_Show_Time = 15;        // seconds the wheel stays offered
    int32_t InterstitialAd_Limit = 30;  // carried, not read
    int32_t InterstitialAd_POP = 5;     // carried, not read
    int32_t rateApp_Limit = 1;          // rate-the-app prompts a day
    int32_t rateApp_POP = 7;            // settled levels between prompts
    int32_t dayFreeGoldCount = 5;       // free gold-for-an-ad offers a day
    bool m_ShowRewardInInterstitial = true;
    bool showBanner = true;
    std::vector<int32_t> gameTypeOrder;   // order of the home window's game-type buttons
    int32_t pushOpenScreenLockLevel = 8;  // settled levels before interstitials
    std::string FillGame = "3#7";         // "#"-separated levels where the tutorial gives a hint
    std::string LineGame = "2#4";
    std::string OneLineGame = "3#5";
    int32_t AwardLevelInterval = 20;  // multiples are reward-chest levels; 0: none
    int32_t m_nUnlockSign = 10;
    int32_t m_nUnlockAchievement = 30;          // carried, not read
    int32_t m_nUnlockGlobalAndFriandRank = 50;  // carried, not read
    int32_t m_nUnlcokActivity = 100;
    int32_t m_nUnlockSuperPainter = 70;
    int32_t m_nUnlockCashChallenge = 8;

    // Every field by name, in declaration order.
    nlohmann::ordered_json ToJson() const;
    // Defaults for whatever `json` lacks or gives in the wrong type (each such key logged).
    static Game_Data FromJson(const nlohmann::ordered_json& json);
    // Whether `level` is a reward-chest level: a multiple of the interval, by remainder, so 0 marks
    // none and a negative interval marks the multiples of its size (the grid and the chest agree).
    bool IsAwardLevel(int level) const {
        return AwardLevelInterval != 0 && static_cast<int64_t>(level) % AwardLevelInterval == 0;
    }

    bool operator==(const Game_Data&) const = default;
};
