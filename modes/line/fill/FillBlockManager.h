#pragma once
// The base of the fill board: its cells by id, made from a template cell, and the colour of the
// start cell.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/fill/rules/FillLevelModel.h"

class FillBlockManager : public engine::Component {
public:
    engine::Ref<BaseBlock> block;                           // the template cell
    std::map<int, engine::Ref<BaseBlock>> blockDictionary;  // this level's cells; holes have none
    std::map<int, int> targetImage;                         // the start cell to its colour, 0

    template <class V>
    void Fields(V& v) {
        v("block", block);
    }

    virtual void InitBlock(const FillLevelModel& levelModel, int best) = 0;
    virtual void Line(int index) = 0;
    // The cell with that id, or null (a hole, or off the grid).
    virtual BaseBlock* GetBlock(int id) const;

protected:
    FillBlockManager() = default;
    FillBlockManager(const FillBlockManager&) = default;
};
