#pragma once
// Window ids and the layers windows are shown in. Both numbers are fixed: they are stored in
// "Config/UIWindowConfig" and sent on the bus with OnWindowShow and OnWindowClose.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

enum class UIWindowType : int {
    None = 0,
    Home_Page = 1,
    Setting_Page = 2,
    Mall_Page = 3,
    LevelStyle_Page = 4,
    LevelIndex_Page = 5,
    SquareBlock_Play_Page = 6,
    Settlement_Page = 7,
    BackGround_Page = 8,
    CashPanel_Page = 9,
    Gift_Page = 10,
    Reward_Page = 11,
    FillBlock_Play_Page = 12,
    Discspinning_Page = 13,
    Lock_Page = 14,
    UnLockShop_Page = 15,
    Loadingwait_Page = 16,
    RateAppWindow = 17,
    Sure_Page = 18,
    Language_Page = 19,
    HitLine_Page = 20,
    OneLine_Page = 21,
    Sign_Page = 22,
    LastPlay_Page = 23,
    UnlockStage_Page = 24,
    Achievement_Page = 26,
    Rank_Page = 28,
    Guidance_Page = 29,
    ActivityRank_Page = 30,
    Email_Page = 31,
    Tip_Page = 32,
    FlodingLevel_page = 33,
    SixFill_Page = 34,
    Jigsaw_Page = 35,
    Escape_page = 36,
    CashChallenge_Page = 37,
    CashChallenge_Content_Page = 38,
    CollectionGame_Page = 39,
    CashChallenge_Email_Page = 40,
    Input_Page = 41,
    RollBall_Page = 42,
    GM_Page = 9999,
};

enum class UIWindowStyle : int {
    NormalWindow = 1,
    PopUpWindow = 2,
    AlwaysFrontWindow = 3,
    AlwaysLastWindow = 4,
};

// The member name ("Lock_Page"); a number that names no member as its decimal text.
std::string ToString(UIWindowType type);
std::string ToString(UIWindowStyle style);
// By member name, exactly as written; nothing for any other text.
std::optional<UIWindowType> ParseUIWindowType(std::string_view name);
std::optional<UIWindowStyle> ParseUIWindowStyle(std::string_view name);
// Whether the number is one of the members (None excluded).
bool IsKnownWindowType(int value);

inline std::ostream& operator<<(std::ostream& out, UIWindowType type) {
    return out << ToString(type);
}
inline std::ostream& operator<<(std::ostream& out, UIWindowStyle style) {
    return out << ToString(style);
}
