#pragma once
// Whether a game type is open. Every type is open by default in this design; the stored record
// keeps the types bought with gold and those whose unlock effect the home window has yet to play.
#include <map>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"
#include "levels/unlock/UnlockGameTypeInfo.h"

class UnlockGameTypeController : public tarvolen::MonoSingleton<UnlockGameTypeController> {
public:
    std::vector<GameType> defaultOpenTypes = {
        GameType::None,        GameType::FillGame,    GameType::LineGame,    GameType::RollingGame,
        GameType::FlodingGame, GameType::OneLineGame, GameType::SixFillGame, GameType::Jigsaw,
        GameType::EscapeGame,  GameType::RollBall,
    };
    // Settled-level count that opens a type; empty in this design.
    std::map<GameType, int> passUnlockConditionDict;
    UnlockGameTypeInfo unlockInfo;

    bool IsUnlock(GameType gameType) const;
    // Records a type bought with gold (once), stores the record and flushes the store.
    void AddUnlockGameType(GameType gameType);
    // OnUnlockGame (71): a type outside the defaults waits for its unlock effect.
    void OnUnlockGame(GameType unlockType);
    // The live list.
    std::vector<GameType>& GetShowUnlockEffectTypes() { return unlockInfo.showUnlockTypes; }
    void ClearShowUnlockEffectType();
    int GetPassUnlockLevelNum(GameType gt) const;
    // OnSettlementAddCount (72): with no thresholds there is nothing to open.
    void OnSettlementAddCount() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Store() const;
};
