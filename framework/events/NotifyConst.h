/*
 * Expands one macro list twice: into the constants of NotifyConst, and into an array that a
 * compile-time check searches for duplicates. A new key therefore needs a single new row, and both
 * places follow. Each row writes its number out instead of counting, so adding or deleting a row
 * never shifts the others. The numbers run from 0 to 107, with 20, 30 to 32, 39 and 42 to 49 free.
 * Zero is a real key, CMD_MONEY_CHANGED, and also the name of a default-constructed Notification,
 * so it cannot serve as a mark for "no key".
 */
#pragma once
// Keys of the numbered notification centre, from one list. The values are fixed; numbers
// missing here are unassigned. Only CMD_AD_SUCCESS is sent (by the ad layer, with the
// placement text).
#include <cstddef>
#include <cstdint>
#include <iterator>

// clang-format off
#define GAME_NOTIFY_CONSTS(X) \
    X(CMD_MONEY_CHANGED, 0)                         \
    X(CMD_PRODUCT_ACHIEVEMENT_UNLOCK, 1)            \
    X(CMD_PRODUCT_UNLOCKED, 2)                      \
    X(CMD_PRODUCT_SPEED_CHANGED, 3)                 \
    X(CMD_ONE_PRODUCT_CLICK_FINISH, 4)              \
    X(CMD_EXPAND_CHANGE, 5)                         \
    X(CMD_MANAGER_AFFORD_STATE_CHANGE, 6)           \
    X(CMD_BUY_CHEAPER_MANAGER, 7)                   \
    X(CMD_CHEAPER_AND_SECOND_MANAGER, 8)            \
    X(CMD_UPDATE_AUTO_RUN, 9)                       \
    X(CMD_CONFIRM_TO_BUY_MANAGER, 10)               \
    X(CMD_PRODUCT_BUY, 11)                          \
    X(CMD_CLIAM_ANGEL, 12)                          \
    X(CMD_GLOBAL_BONUS_CHANGED, 13)                 \
    X(CMD_DIAMOND_CHANGED, 14)                      \
    X(CMD_REMOTE_CONFIG_CALLBACK, 15)               \
    X(CMD_CONFIRM_TO_BUY_UPGRADE, 16)               \
    X(CMD_PRODUCT_BONUS_UPDATE, 17)                 \
    X(CMD_INCOMEBOOST_CHANGE, 18)                   \
    X(CMD_SHOW_OFFLINE, 19)                         \
    X(CMD_CASHEXPRESS_UPDATE, 21)                   \
    X(CMD_SLOT_UPDATE, 22)                          \
    X(CMD_EXPRESS_MONEY, 23)                        \
    X(CMD_ADD_MANAGER_RECORD_LIST, 24)              \
    X(CMD_GET_MANY_MONEY, 25)                       \
    X(CMD_MANY_MONEY_EFFECT_FINISHED, 26)           \
    X(CMD_AD_SUCCESS, 27)                           \
    X(CMD_AD_FAIL, 28)                              \
    X(CMD_HIDE_FREEBONUS_BTN, 29)                   \
    X(CMD_TEMPORARY_BONUS_UPDATE, 33)               \
    X(CMD_TRY_OPEN_RATEUSVIEW, 34)                  \
    X(CMD_FREEBONUS_CLOSE, 35)                      \
    X(CMD_CLAIM_ANGEL_NUMBER, 36)                   \
    X(CMD_BUY_ANGEL_GOLD, 37)                       \
    X(CMD_MANY_MONEY_EFFECT_BEGIN_ARRIVETARGET, 38) \
    X(CMD_BUY_ANGEL_UPGRADE, 40)                    \
    X(CMD_DOUBLE_CHANGE, 41)                        \
    X(CMD_PENDING_UNLOCK, 50)                       \
    X(CMD_UNLOCK_CASHEXPRESS, 51)                   \
    X(CMD_UNLOCK_SLOT, 52)                          \
    X(CMD_UNLOCK_CLAIM, 53)                         \
    X(CMD_MONEY_FLAY_FINISHED, 54)                  \
    X(CMD_DIAMOND_REFRESH, 55)                      \
    X(CMD_OPEN_WINDOW, 56)                          \
    X(CMD_FIRST_OPEN_WINDOW, 57)                    \
    X(CMD_PRODUCT_CANBUY, 58)                       \
    X(CMD_PRODUCT_CAN_EXPAND, 59)                   \
    X(CMD_PRODUCT_ITEM_UNLOCK, 60)                  \
    X(CMD_SHOW_NOT_ENOUGHT_MONEY, 61)               \
    X(CMD_COST_OFF_START, 62)                       \
    X(CMD_COST_OFF_FINISH, 63)                      \
    X(CMD_GUIDE_TRIGGERED, 64)                      \
    X(CMD_UNLOCK_DELAY_PRODUCT, 65)                 \
    X(CMD_CLOSE_WINDOW, 66)                         \
    X(CMD_MANAGER_ICON_POS, 67)                     \
    X(CMD_TASK_ACHIEVE, 68)                         \
    X(CMD_GET_OFFLINE_REWARD, 69)                   \
    X(CMD_BUY_UPGRADE, 70)                          \
    X(CMD_PRODUCT_ACHIEVEMENT, 71)                  \
    X(CMD_PLAY_GOLD_SLOT, 72)                       \
    X(CMD_DIAMOND_MINUES, 73)                       \
    X(CMD_CLAIM_FREE_BONUS, 74)                     \
    X(CMD_TASK_REFRESH, 75)                         \
    X(CMD_DOUBLE_CASH_ADD_LENGTH, 76)               \
    X(CMD_SPEED_UP_ADD_LENGTH, 77)                  \
    X(CMD_ADD_BOTTOM_PROP, 78)                      \
    X(CMD_PRODUCT_MAX_UPDATE, 79)                   \
    X(CMD_MAINTASK_ACHIEVE, 80)                     \
    X(CMD_MAINTASK_COMPLETE, 81)                    \
    X(CMD_BOTTOM_MENU_UNLOCK, 82)                   \
    X(CMD_DAILY_TASK_REWARD, 83)                    \
    X(CMD_DAILY_DIAMOND_REWARD, 84)                 \
    X(CMD_DAILY_AUTO_REFRESH, 85)                   \
    X(CMD_GUIDE_AFTER_CLICK, 86)                    \
    X(CMD_TASK_SKIP_REWARD, 87)                     \
    X(CMD_TASK_CASH_EXPRESS_REWARD, 88)             \
    X(CMD_PLAY_SKIP_GET_EFFECT, 89)                 \
    X(CMD_PLAY_CASHEXPRESS_GET_EFFECT, 90)          \
    X(CMD_LEADERBOARD_DATA_UPDATE, 91)              \
    X(CMD_CLIENT_RENAME_SUCC, 92)                   \
    X(CMD_HAS_NEW_EVENT, 93)                        \
    X(CMD_ENTER_CUR_EVENT, 94)                      \
    X(CMD_QUERY_ACTIVITY_ENABLE, 95)                \
    X(CMD_POST_ACTIVITY_ENABLE, 96)                 \
    X(CMD_QUERY_ACITIVTY_POS, 97)                   \
    X(CMD_POST_ACTIVITY_POS, 98)                    \
    X(CMD_CHECK_ACTIVITY_STATE, 99)                 \
    X(CMD_CAREER_ITEM_SELECT, 100)                  \
    X(CMD_CAREER_SUIT_CHANGED, 101)                 \
    X(CMD_ENTER_MAIN_SENCE, 102)                    \
    X(CMD_CAREER_NEW, 103)                          \
    X(CMD_FINISH_STEP_GUIDE, 104)                   \
    X(CMD_FACEBOOK_LONGIN_SUCC, 105)                \
    X(CMD_REPOSITION, 106)                          \
    X(CMD_OPTIONAL_GUIDE, 107)
// clang-format on

class NotifyConst {
public:
// Turns a row such as X(CMD_AD_FAIL, 28) into a static constexpr uint32_t member, the same type
// NotificationManager takes as its event key. Static constexpr data members are implicitly inline,
// so the header can be included in many places without a separate definition. X is undefined
// straight after use, which lets the check below give it another meaning.
#define X(name, number) static constexpr uint32_t name = number;
    GAME_NOTIFY_CONSTS(X)
#undef X
};

// The lambda runs during compilation and costs nothing at run time. Two keys with one number would
// otherwise compile without complaint, and a listener registered for one would also receive sends
// of the other, because the notification centre tells keys apart by number alone. If a new row
// took 28, for instance, it would equal CMD_AD_FAIL, the lambda would return false and the build
// would stop with the message below.
static_assert(
    [] {
        // Filled from the class members and not from the raw numbers, so the check covers the very
        // values that callers use.
        constexpr uint32_t all[] = {
#define X(name, number) NotifyConst::name,
            GAME_NOTIFY_CONSTS(X)
#undef X
        };
        // Starting j at i + 1 compares each pair once and never a key with itself. The rows need
        // not be sorted for this, so a new one may stand anywhere in the list.
        for (std::size_t i = 0; i < std::size(all); ++i)
            for (std::size_t j = i + 1; j < std::size(all); ++j)
                if (all[i] == all[j]) return false;
        return true;
    }(),
    "two notification keys share a number");
// Pins this key's number separately, because the check above only sees clashes: moving the key to
// the free number 30 would pass there and fail here.
static_assert(NotifyConst::CMD_AD_SUCCESS == 27, "sent by the ad layer");
