/*
 * Loads the style's level text, queues a parse that fills the level list, and gives a started
 * level to the row view found in the scene.
 */
#include "tests/modes/testmodes/lamps/LampsLevelManager.h"

#include "engine/core/GameObject.h"
#include "tests/modes/testmodes/LevelLines.h"
#include "tests/modes/testmodes/lamps/LampsRowView.h"

namespace testmodes::lamps {

void LampsLevelManager::Init() {
    if (auto text = LoadLevelText(FOLDER)) {
        // The job takes its own copy of the text, because the local one ends with this if.
        QueueParse(FOLDER + levelFile, [this, text = *text] {
            parsedOn = std::this_thread::get_id();
            ReadLevelLines(text, ParseLampsLevel, levels, totalLevel);
        });
    }
    LoadFinishedModel();
}

void LampsLevelManager::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    // Levels count from 1: with three levels, 0 and 4 stop here.
    if (index < 1 || index > static_cast<int>(levels.size())) return;
    if (auto* row = engine::GameObject::FindObjectOfType<LampsRowView>()) row->StartLevel(levels[index - 1]);
}

}  // namespace testmodes::lamps
