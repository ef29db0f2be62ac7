#pragma once
// Window ids and the layers windows are shown in, each from one list with its name table.
// Both numbers are fixed: they are stored in "Config/UIWindowConfig" and sent on the bus with
// OnWindowShow and OnWindowClose.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"

// clang-format off
#define GAME_UI_WINDOW_TYPES(X) \
    X(None, 0)                        \
    X(Home_Page, 1)                   \
    X(Setting_Page, 2)                \
    X(Mall_Page, 3)                   \
    X(LevelStyle_Page, 4)             \
    X(LevelIndex_Page, 5)             \
    X(SquareBlock_Play_Page, 6)       \
    X(Settlement_Page, 7)             \
    X(BackGround_Page, 8)             \
    X(CashPanel_Page, 9)              \
    X(Gift_Page, 10)                  \
    X(Reward_Page, 11)                \
    X(FillBlock_Play_Page, 12)        \
    X(Discspinning_Page, 13)          \
    X(Lock_Page, 14)                  \
    X(UnLockShop_Page, 15)            \
    X(Loadingwait_Page, 16)           \
    X(RateAppWindow, 17)              \
    X(Sure_Page, 18)                  \
    X(Language_Page, 19)              \
    X(HitLine_Page, 20)               \
    X(OneLine_Page, 21)               \
    X(Sign_Page, 22)                  \
    X(LastPlay_Page, 23)              \
    X(UnlockStage_Page, 24)           \
    X(Achievement_Page, 26)           \
    X(Rank_Page, 28)                  \
    X(Guidance_Page, 29)              \
    X(ActivityRank_Page, 30)          \
    X(Email_Page, 31)                 \
    X(Tip_Page, 32)                   \
    X(FlodingLevel_page, 33)          \
    X(SixFill_Page, 34)               \
    X(Jigsaw_Page, 35)                \
    X(Escape_page, 36)                \
    X(CashChallenge_Page, 37)         \
    X(CashChallenge_Content_Page, 38) \
    X(CollectionGame_Page, 39)        \
    X(CashChallenge_Email_Page, 40)   \
    X(Input_Page, 41)                 \
    X(RollBall_Page, 42)              \
    X(GM_Page, 9999)

#define GAME_UI_WINDOW_STYLES(X) \
    X(NormalWindow, 1)      \
    X(PopUpWindow, 2)       \
    X(AlwaysFrontWindow, 3) \
    X(AlwaysLastWindow, 4)
// clang-format on

enum class UIWindowType : int { GAME_UI_WINDOW_TYPES(GAME_ENUM_MEMBER) };
enum class UIWindowStyle : int { GAME_UI_WINDOW_STYLES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(UIWindowType, GAME_UI_WINDOW_TYPES);
GAME_ENUM_TABLE(UIWindowStyle, GAME_UI_WINDOW_STYLES);

// Stored and sent: the numbers the shipped configuration and the bus rely on.
static_assert(static_cast<int>(UIWindowType::None) == 0 && static_cast<int>(UIWindowType::Home_Page) == 1);
static_assert(static_cast<int>(UIWindowType::Achievement_Page) == 26 &&
              static_cast<int>(UIWindowType::Rank_Page) == 28);
static_assert(static_cast<int>(UIWindowType::RollBall_Page) == 42 &&
              static_cast<int>(UIWindowType::GM_Page) == 9999);
static_assert(static_cast<int>(UIWindowStyle::NormalWindow) == 1 &&
              static_cast<int>(UIWindowStyle::AlwaysLastWindow) == 4);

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
