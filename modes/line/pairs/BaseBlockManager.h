#pragma once
// The base of the pairs board: the cells by id, made from a template cell.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

class BaseBlockManager : public engine::Component {
public:
    engine::Ref<BaseBlock> baseblock;                       // the template cell
    std::map<int, engine::Ref<BaseBlock>> blockDictionary;  // the board's cells; holes have none

    template <class V>
    void Fields(V& v) {
        v("baseblock", baseblock);
    }

    virtual void InitBlock(const SquareLevelModel& levelModel, int best) = 0;
    virtual void Line(int index) = 0;
    // The cell with that id, or null (a hole, or off the grid).
    virtual BaseBlock* GetBlock(int id) const;

protected:
    BaseBlockManager() = default;
    BaseBlockManager(const BaseBlockManager&) = default;
};
