#pragma once
// The keys of the event bus. The numbers are fixed; 26, 41 and 73 are unassigned. Each key
// carries listeners of one signature; the argument types are noted beside the keys.
#include <cstdint>
#include <string>
#include <string_view>

enum class MessageDefines : int32_t {
    LoadLevelData = 0,
    LoadAudio = 1,
    LoadUI = 2,
    OnBlockButtonDown = 3,      // (int)
    OnBlockPointEnter = 4,      // (int)
    OnBlockPointExit = 5,       // (int)
    OnPostSquareInput = 6,      // (InputState, int)
    ChangeInputImageColor = 7,  // (int)
    ResetSquareBlocks = 8,
    SwitchRestoreSquareBlocksButton = 9,  // (bool)
    RestoreSquareBlocks = 10,
    OnFinishLevel = 11,        // (int)
    OnStartNewLevel = 12,      // (SquareLevelModel, int)
    OnScoreChange = 13,        // (SquareLevelScoreData)
    On_SelectLevelStyle = 14,  // (LevelStyle)
    StartPlayLevel = 15,       // (int)
    StartPlayNextLevel = 16,
    ShowGiftButton = 17,          // (bool)
    ShowDiscspinningButton = 18,  // (bool)
    RefreshGold = 19,             // (int, bool)
    RefreshItem = 20,             // (int)
    OnUseTipItem = 21,
    PlayLihua = 22,
    OnLoadingFinish = 23,
    NewbieTip = 24,  // (NewBieState)
    FreeGoldTip = 25,
    OnClickSystemEscape = 27,
    OnChangeLanguage = 28,
    StartHitLineGame = 29,  // (HitLineLevelModel)
    OnHitLineInput = 30,    // (HitLineInputStatus)
    OnADSkip = 31,
    SwitchADSkipButton = 32,            // (bool)
    OnChangePlayWindowCoverState = 33,  // (bool)
    OnStartNewLevel_Fill = 34,          // (FillLevelModel, int)
    OnStarOneLine = 35,                 // (OneLineLevelModel, int)
    OnWindowShow = 36,                  // (UIWindowType)
    OnWindowClose = 37,                 // (UIWindowType)
    GameDataGet = 38,
    OnGetUserId = 39,
    OnNextDay = 40,
    OnRankDataChange = 42,
    Guidance_2 = 43,
    Guidance_3 = 44,
    Guidance_4 = 45,
    ShowSignNewIcon = 46,     // (bool)
    ShowAchieveNewIcon = 47,  // (bool)
    OnActiveityRankChange = 48,
    OnLoadAllLevelData = 49,
    OnInitedWindows = 50,
    OnActivityConfigChange = 51,
    OnClaimActivityReward = 52,
    OnActivityStart = 53,
    OnActivityEnd = 54,
    OnActivityEndReward = 55,
    OnGetSeverTime = 56,
    PassNewLevel = 57,
    SignActiveShowUp = 58,
    GetServerUnlockLevel = 59,
    StartFlodingGame = 60,               // (FlodingLevelModel)
    StartSixFillGame = 61,               // (SixFillLevelModel)
    SixFillRequirementDown = 62,         // (int)
    SixFillBlockDown = 63,               // (int)
    SixFillRequirementTriggerStay = 64,  // (int, int)
    SixFillRequirementTriggerExit = 65,  // (int, int)
    StartJigsaw = 66,                    // (string)
    OnPressJigsawBlcok = 67,             // (int)
    OnMovingJigsawBlock = 68,            // (int, 2D point)
    OnReleaseJigsawBlock = 69,
    StartEscapeGame = 70,  // (EscapeLevelModel)
    OnUnlockGame = 71,     // (GameType)
    OnSettlementAddCount = 72,
    SuperPainterRankChange = 74,
    SuperPainterConfigChange = 75,
    RefreshDiamond = 76,    // (int, bool)
    SwitchDiamondNum = 77,  // (bool)
    OnChallengeShow = 78,
    OnChallengeStart = 79,
    OnChallengeEnd = 80,
    OnChallengeEndReward = 81,
    OnChallengeRank = 82,
    StartPlayRollBall = 83,    // (RollBallLevelModel)
    OnRollBallBlockDown = 84,  // (int)
};

// The key's name as written above ("OnFinishLevel"); an unassigned number as its decimal text.
std::string_view MessageDefinesName(MessageDefines key);
std::string ToString(MessageDefines key);
