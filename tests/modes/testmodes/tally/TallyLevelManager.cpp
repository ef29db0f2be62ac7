#include "tests/modes/testmodes/tally/TallyLevelManager.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIManager.h"
#include "tests/modes/testmodes/LevelLines.h"
#include "tests/modes/testmodes/tally/TallyBoardView.h"

namespace testmodes::tally {

void TallyLevelManager::Init() {
    if (auto text = LoadLevelText(FOLDER)) {
        QueueParse(FOLDER + levelFile, [this, text = *text] {
            parsedOn = std::this_thread::get_id();
            ReadLevelLines(text, ParseTallyLevel, levels, totalLevel);
        });
    }
    LoadFinishedModel();
}

void TallyLevelManager::StartPlayLevel(int index) {
    BaseLevelIndexManager::StartPlayLevel(index);
    if (index < 1 || index > static_cast<int>(levels.size())) return;
    // The page of its game type, as a real mode opens its own.
    UIManager::Instance()->ShowWindow(UIWindowType::FillBlock_Play_Page);
    if (auto* board = engine::GameObject::FindObjectOfType<TallyBoardView>())
        board->StartLevel(levels[index - 1]);
}

}  // namespace testmodes::tally
