/*
 * Moves one style's progress record between the preference store and memory, and gives subclasses
 * the reading and queued parsing of their level file. LoadFinishedModel fills finishedModel; a
 * first solve changes it in memory and then writes the whole record back. DropFinishedOutOfRange
 * compares against totalLevel, so it has to run after the parse has counted the levels.
 */
#include "levels/manager/BaseLevelIndexManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/catalogue/LevelStyleManager.h"

using engine::PlayerPrefs;

void BaseLevelIndexManager::SetOpenInfo(bool IsOpen) {
    PlayerPrefs::SetInt(finishedFile + "_open", IsOpen ? 1 : 0);
    PlayerPrefs::Save();
}

std::optional<std::string> BaseLevelIndexManager::LoadLevelText(const std::string& folder) const {
    auto text = engine::Resources::LoadText(folder + levelFile);
    if (!text)
        engine::Log::Error("Level style " + std::to_string(static_cast<int>(style)) + ": the level file \"" +
                           folder + levelFile + "\" cannot be read; the style has no levels");
    return text;
}

// The parse runs later on the worker thread, so whatever it captures must still be alive then.
void BaseLevelIndexManager::QueueParse(std::string source, std::function<void()> parse) const {
    LevelStyleManager::Instance()->AddThreadLoadAction(std::move(parse), std::move(source));
}

void BaseLevelIndexManager::LoadFinishedModel() {
    // A style with no stored record reads as empty text, which parses to an empty record and skips
    // the corrupt branch.
    const std::string text = PlayerPrefs::GetString(finishedFile, "");
    std::string error;
    if (auto model = LevelFinishedModel::TryFromJson(text, error)) {
        finishedModel = std::move(*model);
        return;
    }
    const std::string aside = finishedFile + "_corrupt";
    PlayerPrefs::SetString(aside, text);
    PlayerPrefs::Save();
    engine::Log::Error("Level style " + std::to_string(static_cast<int>(style)) + ": the progress record \"" +
                       finishedFile + "\" is not a record (" + error + "); it is kept under \"" + aside +
                       "\" and read as empty");
    finishedModel = LevelFinishedModel{};
}

// With totalLevel 30, a record of 2, 31, 0, 5 keeps 2 and 5 in that order and logs "31, 0". With
// totalLevel 0 the upper bound is skipped, but levels below 1 still go. The change stays in memory
// until the next SaveFinishedModel.
void BaseLevelIndexManager::DropFinishedOutOfRange() {
    const FinishedDict& all = finishedModel.finishedDict;
    FinishedDict kept;
    std::string dropped;
    int count = 0;
    for (const auto& [level, value] : all) {
        if (level >= 1 && (totalLevel <= 0 || level <= totalLevel)) {
            kept.Set(level, value);
            continue;
        }
        // The count covers every dropped level, while the text names the first five, so a badly
        // damaged record still gives a short log line.
        if (++count <= 5) dropped += (dropped.empty() ? "" : ", ") + std::to_string(level);
    }
    if (count == 0) return;
    engine::Log::Warning("Level style " + std::to_string(static_cast<int>(style)) +
                         ": the progress record \"" + finishedFile + "\" holds " + std::to_string(count) +
                         " levels the style does not have (" + dropped + (count > 5 ? ", ..." : "") +
                         "); they are dropped");
    finishedModel.finishedDict = std::move(kept);
}

void BaseLevelIndexManager::SaveFinishedModel() {
    PlayerPrefs::SetString(finishedFile, finishedModel.ToJson());
    PlayerPrefs::Save();
}

void BaseLevelIndexManager::SaveFirstSolve(int level, int value) {
    // A repeated solve returns here, so the first value stays and the store is not written again.
    if (level < 1 || finishedModel.finishedDict.ContainsKey(level)) return;
    finishedModel.finishedDict.Set(level, value);
    SaveFinishedModel();
}
