/*
 * Looks up a cell by id without adding a missing one.
 */
#include "modes/line/fill/FillBlockManager.h"

BaseBlock* FillBlockManager::GetBlock(int id) const {
    const auto it = blockDictionary.find(id);
    return it == blockDictionary.end() ? nullptr : it->second.Get();
}
