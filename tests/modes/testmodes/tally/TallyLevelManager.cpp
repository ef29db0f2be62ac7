#include "tests/modes/testmodes/tally/TallyLevelManager.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIManager.h"
#include "tests/modes/testmodes/tally/TallyBoardView.h"

namespace testmodes::tally {

modes::LevelFile<TallyLevel> TallyLevelManager::ParseLevels(std::string_view text,
                                                            const std::string& source) const {
    parsedOn = std::this_thread::get_id();
    return ParseTallyFile(text, source);
}

void TallyLevelManager::OpenLevel(const TallyLevel& level) {
    // The page of its game type, as a real mode opens its own.
    UIManager::Instance()->ShowWindow(UIWindowType::FillBlock_Play_Page);
    if (auto* board = engine::GameObject::FindObjectOfType<TallyBoardView>()) board->StartLevel(level);
}

}  // namespace testmodes::tally
