#pragma once
// The base of the fill board, on the kit's board base: it hears OnStartNewLevel_Fill from its
// creation to its destruction and starts the level with InitBlock. Its cells by id, made from a
// template cell, and the colour of the start cell.
#include <map>

#include "engine/core/Object.h"
#include "modes/kit/ModeBoard.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/fill/Messages.h"
#include "modes/line/fill/rules/FillLevelModel.h"

class FillBlockManager
    : public modes::ModeBoard<MessageDefines::OnStartNewLevel_Fill, fill::FillLevelModel, int> {
public:
    engine::Ref<BaseBlock> block;                           // the template cell
    std::map<int, engine::Ref<BaseBlock>> blockDictionary;  // this level's cells; holes have none
    std::map<int, int> targetImage;                         // the start cell to its colour, 0

    template <class V>
    void Fields(V& v) {
        v("block", block);
    }

    virtual void InitBlock(const fill::FillLevelModel& levelModel, int best) = 0;
    virtual void Line(int index) = 0;
    // The cell with that id, or null (a hole, or off the grid).
    virtual BaseBlock* GetBlock(int id) const;

protected:
    explicit FillBlockManager(const modes::BoardProtocol& protocol) : ModeBoard(protocol) {}
    FillBlockManager(const FillBlockManager&) = default;

    void StartLevel(const fill::FillLevelModel& levelModel, const int& best) override {
        InitBlock(levelModel, best);
    }
};
