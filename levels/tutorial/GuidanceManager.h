#pragma once
// The tutorial's manager: which game type the four guided taps lead into, and the one-time hint
// gift of the first styles of three modes. The gift sequence is complete but nothing starts it:
// the level-start handler is empty and no window asks bGiveGuidanceTool; the reward popup still
// calls SaveSpecificLevelGiveTool on its confirm, which then finds no pending key.
#include <string>

#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class GuidanceManager : public tarvolen::MonoSingleton<GuidanceManager> {
public:
    static constexpr const char* LEVEL_REWARD = "LevelReward_";

    // The game type whose home button, style list and first level the tutorial uses.
    GameType showGameType = GameType::SixFillGame;
    // The preference key of the gift waiting to be confirmed; empty for none.
    std::string FirstEnterSpecificLevelGiveTool;

    // Whether `level` of the current style is one where the gift is due; leaves its key pending.
    bool bGiveGuidanceTool(int level);
    // After fYield seconds: the guide's gift line (step 5), then the reward popup.
    void ShowGiveToolGiftPage(float fYield);
    // The reward popup with one hint item; its confirm records the gift.
    void ShowRewardPangeWindow();
    // Marks the pending gift as given ("1" under its key) and forgets it.
    void SaveSpecificLevelGiveTool();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckFirstStartGameSendTool(int level);
    engine::Task YieldGiftPage(float fYield);
};
