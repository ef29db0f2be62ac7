/*
 * Looks cells up by id without inserting an entry for a miss.
 */
#include "modes/line/pairs/BaseBlockManager.h"

BaseBlock* BaseBlockManager::GetBlock(int id) const {
    const auto it = blockDictionary.find(id);
    return it == blockDictionary.end() ? nullptr : it->second.Get();
}
