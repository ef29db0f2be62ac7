#pragma once
// The base of the pairs board, on the mode kit's board base: the board hears OnStartNewLevel (12)
// with a level and its best from its creation to its destruction and builds itself with
// InitBlock; it keeps its cells by id, made from a template cell.
#include <map>

#include "engine/core/Object.h"
#include "modes/kit/ModeBoard.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/pairs/Messages.h"

class BaseBlockManager
    : public modes::ModeBoard<MessageDefines::OnStartNewLevel, pairs::SquareLevelModel, int> {
public:
    engine::Ref<BaseBlock> baseblock;                       // the template cell
    std::map<int, engine::Ref<BaseBlock>> blockDictionary;  // the board's cells; holes have none

    template <class V>
    void Fields(V& v) {
        v("baseblock", baseblock);
    }

    virtual void InitBlock(const pairs::SquareLevelModel& levelModel, int best) = 0;
    virtual void Line(int index) = 0;
    // The cell with that id, or null (a hole, or off the grid).
    virtual BaseBlock* GetBlock(int id) const;

protected:
    explicit BaseBlockManager(modes::BoardProtocol protocol) : ModeBoard(protocol) {}
    BaseBlockManager(const BaseBlockManager&) = default;

    void StartLevel(const pairs::SquareLevelModel& levelModel, const int& best) override {
        InitBlock(levelModel, best);
    }
};
