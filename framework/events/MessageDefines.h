#pragma once
// The keys of the event bus, from one list: the enumeration and its name table cannot drift.
// The numbers are fixed; 26, 41 and 73 are unassigned. Each key carries listeners of one
// signature, declared beside its payload types (framework/events/MessageSignature.h): plain
// values and framework types in framework/events/MessageSignatures.h, the level vocabulary in
// levels/types/Messages.h, a mode's own types in the mode's Messages.h. The keys noted below
// carry types of modes still to come.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"

// clang-format off
#define GAME_MESSAGE_DEFINES(X) \
    X(LoadLevelData, 0)                                     \
    X(LoadAudio, 1)                                         \
    X(LoadUI, 2)                                            \
    X(OnBlockButtonDown, 3)                                 \
    X(OnBlockPointEnter, 4)                                 \
    X(OnBlockPointExit, 5)                                  \
    X(OnPostSquareInput, 6) /* (InputState, int) */         \
    X(ChangeInputImageColor, 7)                             \
    X(ResetSquareBlocks, 8)                                 \
    X(SwitchRestoreSquareBlocksButton, 9)                   \
    X(RestoreSquareBlocks, 10)                              \
    X(OnFinishLevel, 11)                                    \
    X(OnStartNewLevel, 12) /* (SquareLevelModel, int) */    \
    X(OnScoreChange, 13) /* (SquareLevelScoreData) */       \
    X(On_SelectLevelStyle, 14)                              \
    X(StartPlayLevel, 15)                                   \
    X(StartPlayNextLevel, 16)                               \
    X(ShowGiftButton, 17)                                   \
    X(ShowDiscspinningButton, 18)                           \
    X(RefreshGold, 19)                                      \
    X(RefreshItem, 20)                                      \
    X(OnUseTipItem, 21)                                     \
    X(PlayLihua, 22)                                        \
    X(OnLoadingFinish, 23)                                  \
    X(NewbieTip, 24) /* (NewBieState) */                    \
    X(FreeGoldTip, 25)                                      \
    X(OnClickSystemEscape, 27)                              \
    X(OnChangeLanguage, 28)                                 \
    X(StartHitLineGame, 29) /* (HitLineLevelModel) */       \
    X(OnHitLineInput, 30) /* (HitLineInputStatus) */        \
    X(OnADSkip, 31)                                         \
    X(SwitchADSkipButton, 32)                               \
    X(OnChangePlayWindowCoverState, 33)                     \
    X(OnStartNewLevel_Fill, 34) /* (FillLevelModel, int) */ \
    X(OnStarOneLine, 35) /* (OneLineLevelModel, int) */     \
    X(OnWindowShow, 36)                                     \
    X(OnWindowClose, 37)                                    \
    X(GameDataGet, 38)                                      \
    X(OnGetUserId, 39)                                      \
    X(OnNextDay, 40)                                        \
    X(OnRankDataChange, 42)                                 \
    X(Guidance_2, 43)                                       \
    X(Guidance_3, 44)                                       \
    X(Guidance_4, 45)                                       \
    X(ShowSignNewIcon, 46)                                  \
    X(ShowAchieveNewIcon, 47)                               \
    X(OnActiveityRankChange, 48)                            \
    X(OnLoadAllLevelData, 49)                               \
    X(OnInitedWindows, 50)                                  \
    X(OnActivityConfigChange, 51)                           \
    X(OnClaimActivityReward, 52)                            \
    X(OnActivityStart, 53)                                  \
    X(OnActivityEnd, 54)                                    \
    X(OnActivityEndReward, 55)                              \
    X(OnGetSeverTime, 56)                                   \
    X(PassNewLevel, 57)                                     \
    X(SignActiveShowUp, 58)                                 \
    X(GetServerUnlockLevel, 59)                             \
    X(StartFlodingGame, 60) /* (FlodingLevelModel) */       \
    X(StartSixFillGame, 61) /* (SixFillLevelModel) */       \
    X(SixFillRequirementDown, 62)                           \
    X(SixFillBlockDown, 63)                                 \
    X(SixFillRequirementTriggerStay, 64)                    \
    X(SixFillRequirementTriggerExit, 65)                    \
    X(StartJigsaw, 66)                                      \
    X(OnPressJigsawBlcok, 67)                               \
    X(OnMovingJigsawBlock, 68)                              \
    X(OnReleaseJigsawBlock, 69)                             \
    X(StartEscapeGame, 70) /* (EscapeLevelModel) */         \
    X(OnUnlockGame, 71)                                     \
    X(OnSettlementAddCount, 72)                             \
    X(SuperPainterRankChange, 74)                           \
    X(SuperPainterConfigChange, 75)                         \
    X(RefreshDiamond, 76)                                   \
    X(SwitchDiamondNum, 77)                                 \
    X(OnChallengeShow, 78)                                  \
    X(OnChallengeStart, 79)                                 \
    X(OnChallengeEnd, 80)                                   \
    X(OnChallengeEndReward, 81)                             \
    X(OnChallengeRank, 82)                                  \
    X(StartPlayRollBall, 83) /* (RollBallLevelModel) */     \
    X(OnRollBallBlockDown, 84)
// clang-format on

enum class MessageDefines : int32_t { GAME_MESSAGE_DEFINES(GAME_ENUM_MEMBER) };

GAME_ENUM_TABLE(MessageDefines, GAME_MESSAGE_DEFINES);

// Every number from 0 to 84 is a key except the three left unassigned.
static_assert([] {
    for (int n = 0; n <= 84; ++n)
        if (engine::EnumHasNumber(kMessageDefinesTable, n) == (n == 26 || n == 41 || n == 73)) return false;
    for (const auto& e : kMessageDefinesTable)
        if (static_cast<int>(e.value) < 0 || static_cast<int>(e.value) > 84) return false;
    return true;
}());

// The key's name as listed above ("OnFinishLevel"); "" for an unassigned number.
constexpr std::string_view MessageDefinesName(MessageDefines key) {
    return engine::EnumName(kMessageDefinesTable, key);
}
// The name, or an unassigned number as its decimal text.
std::string ToString(MessageDefines key);
