#include "framework/events/MessageDefines.h"

namespace {

struct Named {
    MessageDefines key;
    std::string_view name;
};

constexpr Named kNames[] = {
    {MessageDefines::LoadLevelData, "LoadLevelData"},
    {MessageDefines::LoadAudio, "LoadAudio"},
    {MessageDefines::LoadUI, "LoadUI"},
    {MessageDefines::OnBlockButtonDown, "OnBlockButtonDown"},
    {MessageDefines::OnBlockPointEnter, "OnBlockPointEnter"},
    {MessageDefines::OnBlockPointExit, "OnBlockPointExit"},
    {MessageDefines::OnPostSquareInput, "OnPostSquareInput"},
    {MessageDefines::ChangeInputImageColor, "ChangeInputImageColor"},
    {MessageDefines::ResetSquareBlocks, "ResetSquareBlocks"},
    {MessageDefines::SwitchRestoreSquareBlocksButton, "SwitchRestoreSquareBlocksButton"},
    {MessageDefines::RestoreSquareBlocks, "RestoreSquareBlocks"},
    {MessageDefines::OnFinishLevel, "OnFinishLevel"},
    {MessageDefines::OnStartNewLevel, "OnStartNewLevel"},
    {MessageDefines::OnScoreChange, "OnScoreChange"},
    {MessageDefines::On_SelectLevelStyle, "On_SelectLevelStyle"},
    {MessageDefines::StartPlayLevel, "StartPlayLevel"},
    {MessageDefines::StartPlayNextLevel, "StartPlayNextLevel"},
    {MessageDefines::ShowGiftButton, "ShowGiftButton"},
    {MessageDefines::ShowDiscspinningButton, "ShowDiscspinningButton"},
    {MessageDefines::RefreshGold, "RefreshGold"},
    {MessageDefines::RefreshItem, "RefreshItem"},
    {MessageDefines::OnUseTipItem, "OnUseTipItem"},
    {MessageDefines::PlayLihua, "PlayLihua"},
    {MessageDefines::OnLoadingFinish, "OnLoadingFinish"},
    {MessageDefines::NewbieTip, "NewbieTip"},
    {MessageDefines::FreeGoldTip, "FreeGoldTip"},
    {MessageDefines::OnClickSystemEscape, "OnClickSystemEscape"},
    {MessageDefines::OnChangeLanguage, "OnChangeLanguage"},
    {MessageDefines::StartHitLineGame, "StartHitLineGame"},
    {MessageDefines::OnHitLineInput, "OnHitLineInput"},
    {MessageDefines::OnADSkip, "OnADSkip"},
    {MessageDefines::SwitchADSkipButton, "SwitchADSkipButton"},
    {MessageDefines::OnChangePlayWindowCoverState, "OnChangePlayWindowCoverState"},
    {MessageDefines::OnStartNewLevel_Fill, "OnStartNewLevel_Fill"},
    {MessageDefines::OnStarOneLine, "OnStarOneLine"},
    {MessageDefines::OnWindowShow, "OnWindowShow"},
    {MessageDefines::OnWindowClose, "OnWindowClose"},
    {MessageDefines::GameDataGet, "GameDataGet"},
    {MessageDefines::OnGetUserId, "OnGetUserId"},
    {MessageDefines::OnNextDay, "OnNextDay"},
    {MessageDefines::OnRankDataChange, "OnRankDataChange"},
    {MessageDefines::Guidance_2, "Guidance_2"},
    {MessageDefines::Guidance_3, "Guidance_3"},
    {MessageDefines::Guidance_4, "Guidance_4"},
    {MessageDefines::ShowSignNewIcon, "ShowSignNewIcon"},
    {MessageDefines::ShowAchieveNewIcon, "ShowAchieveNewIcon"},
    {MessageDefines::OnActiveityRankChange, "OnActiveityRankChange"},
    {MessageDefines::OnLoadAllLevelData, "OnLoadAllLevelData"},
    {MessageDefines::OnInitedWindows, "OnInitedWindows"},
    {MessageDefines::OnActivityConfigChange, "OnActivityConfigChange"},
    {MessageDefines::OnClaimActivityReward, "OnClaimActivityReward"},
    {MessageDefines::OnActivityStart, "OnActivityStart"},
    {MessageDefines::OnActivityEnd, "OnActivityEnd"},
    {MessageDefines::OnActivityEndReward, "OnActivityEndReward"},
    {MessageDefines::OnGetSeverTime, "OnGetSeverTime"},
    {MessageDefines::PassNewLevel, "PassNewLevel"},
    {MessageDefines::SignActiveShowUp, "SignActiveShowUp"},
    {MessageDefines::GetServerUnlockLevel, "GetServerUnlockLevel"},
    {MessageDefines::StartFlodingGame, "StartFlodingGame"},
    {MessageDefines::StartSixFillGame, "StartSixFillGame"},
    {MessageDefines::SixFillRequirementDown, "SixFillRequirementDown"},
    {MessageDefines::SixFillBlockDown, "SixFillBlockDown"},
    {MessageDefines::SixFillRequirementTriggerStay, "SixFillRequirementTriggerStay"},
    {MessageDefines::SixFillRequirementTriggerExit, "SixFillRequirementTriggerExit"},
    {MessageDefines::StartJigsaw, "StartJigsaw"},
    {MessageDefines::OnPressJigsawBlcok, "OnPressJigsawBlcok"},
    {MessageDefines::OnMovingJigsawBlock, "OnMovingJigsawBlock"},
    {MessageDefines::OnReleaseJigsawBlock, "OnReleaseJigsawBlock"},
    {MessageDefines::StartEscapeGame, "StartEscapeGame"},
    {MessageDefines::OnUnlockGame, "OnUnlockGame"},
    {MessageDefines::OnSettlementAddCount, "OnSettlementAddCount"},
    {MessageDefines::SuperPainterRankChange, "SuperPainterRankChange"},
    {MessageDefines::SuperPainterConfigChange, "SuperPainterConfigChange"},
    {MessageDefines::RefreshDiamond, "RefreshDiamond"},
    {MessageDefines::SwitchDiamondNum, "SwitchDiamondNum"},
    {MessageDefines::OnChallengeShow, "OnChallengeShow"},
    {MessageDefines::OnChallengeStart, "OnChallengeStart"},
    {MessageDefines::OnChallengeEnd, "OnChallengeEnd"},
    {MessageDefines::OnChallengeEndReward, "OnChallengeEndReward"},
    {MessageDefines::OnChallengeRank, "OnChallengeRank"},
    {MessageDefines::StartPlayRollBall, "StartPlayRollBall"},
    {MessageDefines::OnRollBallBlockDown, "OnRollBallBlockDown"},
};

}  // namespace

std::string_view MessageDefinesName(MessageDefines key) {
    for (const Named& n : kNames)
        if (n.key == key) return n.name;
    return {};
}

std::string ToString(MessageDefines key) {
    std::string_view name = MessageDefinesName(key);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int32_t>(key));
}
