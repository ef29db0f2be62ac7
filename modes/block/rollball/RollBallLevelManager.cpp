/*
 * Turns a roll-ball level name into a running level: a package yields names, and the record behind
 * a name is read and parsed anew at each opening. OpenLevel relies on LoadLevel, which logs the
 * step that failed and returns nullopt, so the page and the start message follow only a record
 * that parsed.
 */
#include "modes/block/rollball/RollBallLevelManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "modes/block/rollball/Messages.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"

modes::LevelFile<std::string> RollBallLevelManager::ParseLevels(std::string_view text,
                                                                const std::string& source) const {
    return rollball::ParseLevelPackage(text, source);
}

// The name is checked before any read, so a refused one never reaches Resources. Failed reads and
// failed parses are logged apart, the latter with the parser's reason.
std::optional<rollball::RollBallLevelModel> RollBallLevelManager::LoadLevel(const std::string& name) {
    const std::string path = FOLDER + name;
    // The package's names were checked when it was read; one that leaves the folder never gets here.
    if (auto why = rollball::CheckLevelName(name)) {
        engine::Log::Error("Roll-ball level \"" + path + "\" is refused: " + *why);
        return std::nullopt;
    }
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Roll-ball level \"" + path + "\" cannot be read; it does not start");
        return std::nullopt;
    }
    std::string error;
    auto level = rollball::ReadLevel(*text, error);
    if (!level)
        engine::Log::Error("Roll-ball level \"" + path + "\" is no level (" + error + "); it does not start");
    return level;
}

void RollBallLevelManager::OpenLevel(const std::string& name) {
    auto level = LoadLevel(name);
    if (!level) return;
    // The board sits in the page: the page goes first.
    UIManager::Instance()->ShowWindow(UIWindowType::RollBall_Page);
    Messenger<rollball::RollBallLevelModel>::Broadcast<MessageDefines::StartPlayRollBall>(*level);
}
