/*
 * Ties keys to the one listener signature that Messenger's typed forms accept for them. Each line
 * specialises MessageSignature, and MessageCarries compares that type with the caller's while
 * compiling, so nothing here runs. The forms that take the key as a value do not consult these
 * lines: they still compile after a signature changes here, and a mismatch between listener and
 * sender shows only when the bus compares signatures at run time. A key may be declared once,
 * since a second specialisation does not compile.
 */
#pragma once
// The signatures of the bus keys whose payloads are plain values, engine types or framework
// types. Keys carrying the level vocabulary are declared in levels/types/Messages.h, and each
// mode declares those carrying its own types in its Messages.h.
#include <string>

#include "engine/core/Math.h"
#include "framework/events/MessageSignature.h"
#include "framework/ui/UIWindowType.h"

// An empty list pairs with Messenger<>, as in
// Messenger<>::Broadcast<MessageDefines::LoadLevelData>().
GAME_MESSAGE_SIGNATURE(LoadLevelData, void());
GAME_MESSAGE_SIGNATURE(LoadAudio, void());
GAME_MESSAGE_SIGNATURE(LoadUI, void());
// Cell ids of the connect-the-pairs, fill and one-stroke boards.
GAME_MESSAGE_SIGNATURE(OnBlockButtonDown, void(int));
GAME_MESSAGE_SIGNATURE(OnBlockPointEnter, void(int));
GAME_MESSAGE_SIGNATURE(OnBlockPointExit, void(int));
GAME_MESSAGE_SIGNATURE(ChangeInputImageColor, void(int));
GAME_MESSAGE_SIGNATURE(ResetSquareBlocks, void());
// The match is exact: Messenger<int> is refused here although an int converts to bool.
GAME_MESSAGE_SIGNATURE(SwitchRestoreSquareBlocksButton, void(bool));
GAME_MESSAGE_SIGNATURE(RestoreSquareBlocks, void());
// The result type counts too: a method returning bool has the signature bool(int) and cannot be
// added through the typed form.
GAME_MESSAGE_SIGNATURE(OnFinishLevel, void(int));   // the score
GAME_MESSAGE_SIGNATURE(StartPlayLevel, void(int));  // the level number, from 1
GAME_MESSAGE_SIGNATURE(StartPlayNextLevel, void());
GAME_MESSAGE_SIGNATURE(ShowGiftButton, void(bool));
GAME_MESSAGE_SIGNATURE(ShowDiscspinningButton, void(bool));
// Order is part of the type: Messenger<int, bool> matches, Messenger<bool, int> does not.
GAME_MESSAGE_SIGNATURE(RefreshGold, void(int, bool));  // the balance, whether to animate
GAME_MESSAGE_SIGNATURE(RefreshItem, void(int));        // the hint-item count
GAME_MESSAGE_SIGNATURE(OnUseTipItem, void());
GAME_MESSAGE_SIGNATURE(PlayLihua, void());
GAME_MESSAGE_SIGNATURE(OnLoadingFinish, void());
GAME_MESSAGE_SIGNATURE(FreeGoldTip, void());
GAME_MESSAGE_SIGNATURE(OnClickSystemEscape, void());
GAME_MESSAGE_SIGNATURE(OnChangeLanguage, void());
GAME_MESSAGE_SIGNATURE(OnADSkip, void());
GAME_MESSAGE_SIGNATURE(SwitchADSkipButton, void(bool));
GAME_MESSAGE_SIGNATURE(OnChangePlayWindowCoverState, void(bool));
GAME_MESSAGE_SIGNATURE(OnWindowShow, void(UIWindowType));
GAME_MESSAGE_SIGNATURE(OnWindowClose, void(UIWindowType));
GAME_MESSAGE_SIGNATURE(GameDataGet, void());
GAME_MESSAGE_SIGNATURE(OnGetUserId, void());
GAME_MESSAGE_SIGNATURE(OnNextDay, void());
GAME_MESSAGE_SIGNATURE(OnRankDataChange, void());
GAME_MESSAGE_SIGNATURE(Guidance_2, void());
GAME_MESSAGE_SIGNATURE(Guidance_3, void());
GAME_MESSAGE_SIGNATURE(Guidance_4, void());
GAME_MESSAGE_SIGNATURE(ShowSignNewIcon, void(bool));
GAME_MESSAGE_SIGNATURE(ShowAchieveNewIcon, void(bool));
GAME_MESSAGE_SIGNATURE(OnActiveityRankChange, void());
GAME_MESSAGE_SIGNATURE(OnLoadAllLevelData, void());
GAME_MESSAGE_SIGNATURE(OnInitedWindows, void());
GAME_MESSAGE_SIGNATURE(OnActivityConfigChange, void());
GAME_MESSAGE_SIGNATURE(OnClaimActivityReward, void());
GAME_MESSAGE_SIGNATURE(OnActivityStart, void());
GAME_MESSAGE_SIGNATURE(OnActivityEnd, void());
GAME_MESSAGE_SIGNATURE(OnActivityEndReward, void());
GAME_MESSAGE_SIGNATURE(OnGetSeverTime, void());
GAME_MESSAGE_SIGNATURE(PassNewLevel, void());
GAME_MESSAGE_SIGNATURE(SignActiveShowUp, void());
GAME_MESSAGE_SIGNATURE(GetServerUnlockLevel, void());
GAME_MESSAGE_SIGNATURE(SixFillRequirementDown, void(int));
GAME_MESSAGE_SIGNATURE(SixFillBlockDown, void(int));
// Both arguments are int, so a swapped pair still compiles; sender and listeners must agree on the
// order themselves.
GAME_MESSAGE_SIGNATURE(SixFillRequirementTriggerStay, void(int, int));
GAME_MESSAGE_SIGNATURE(SixFillRequirementTriggerExit, void(int, int));
// Declared by value, so callers write Messenger<std::string>; Messenger<const std::string&> forms
// another signature and is refused.
GAME_MESSAGE_SIGNATURE(StartJigsaw, void(std::string));
GAME_MESSAGE_SIGNATURE(OnPressJigsawBlcok, void(int));
GAME_MESSAGE_SIGNATURE(OnMovingJigsawBlock, void(int, engine::Vector2));
GAME_MESSAGE_SIGNATURE(OnReleaseJigsawBlock, void());
GAME_MESSAGE_SIGNATURE(OnSettlementAddCount, void());
GAME_MESSAGE_SIGNATURE(SuperPainterRankChange, void());
GAME_MESSAGE_SIGNATURE(SuperPainterConfigChange, void());
GAME_MESSAGE_SIGNATURE(RefreshDiamond, void(int, bool));
GAME_MESSAGE_SIGNATURE(SwitchDiamondNum, void(bool));
GAME_MESSAGE_SIGNATURE(OnChallengeShow, void());
GAME_MESSAGE_SIGNATURE(OnChallengeStart, void());
GAME_MESSAGE_SIGNATURE(OnChallengeEnd, void());
GAME_MESSAGE_SIGNATURE(OnChallengeEndReward, void());
GAME_MESSAGE_SIGNATURE(OnChallengeRank, void());
// Keys of the same shape are alike to the check: a level number sent under this key would compile
// too.
GAME_MESSAGE_SIGNATURE(OnRollBallBlockDown, void(int));  // the roll-ball cell id
