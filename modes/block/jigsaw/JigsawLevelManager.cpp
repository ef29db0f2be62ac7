/*
 * Connects the shared level list to the jigsaw: the package text is turned into resource names by
 * jigsaw::ParsePackage, and a chosen name goes out as a StartJigsaw broadcast once the page has
 * been asked for.
 */
#include "modes/block/jigsaw/JigsawLevelManager.h"

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"

modes::LevelFile<std::string> JigsawLevelManager::ParseLevels(std::string_view text,
                                                              const std::string& source) const {
    return jigsaw::ParsePackage(text, source);
}

void JigsawLevelManager::OpenLevel(const std::string& level) {
    // The page first: its board hears the level while the page is shown.
    UIManager::Instance()->ShowWindow(UIWindowType::Jigsaw_Page);
    Messenger<std::string>::Broadcast<MessageDefines::StartJigsaw>(level);
}
