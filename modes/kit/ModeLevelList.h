#pragma once
// A mode's level list for one style, on the level-manager base: the catalogue makes one per style
// and calls Init, which reads the style's level file from the mode's folder, queues its parse on
// the catalogue's worker (the levels and totalLevel are read after OnLoadAllLevelData, 49) and
// loads the progress record. Starting a level opens the mode's page and sends its start key; a
// level the file does not hold is logged the same way in every mode and starts nothing.
//
//   class FillLevelManger : public modes::ModeLevelList<FillLevelModel> {
//       FillLevelManger() : ModeLevelList("LevelData/Fill/", "Fill") {}
//       modes::LevelFile<FillLevelModel> ParseLevels(std::string_view text, const std::string& source) const
//       override; void OpenLevel(const FillLevelModel& level) override;  // the page, then the start key
//   };
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "modes/common/LevelFile.h"

namespace modes {

template <class Level>
class ModeLevelList : public BaseLevelIndexManager {
public:
    const char* Folder() const { return m_folder; }
    // Level n (1-based) of the parsed file, or null.
    const Level* GetLevel(int n) const { return m_levels.Find(n); }
    const LevelFile<Level>& Levels() const { return m_levels; }

    void Init() override {
        totalLevel = 0;
        if (auto text = LoadLevelText(m_folder)) {
            const std::string source = m_folder + levelFile;
            QueueParse(source, [this, source, text = std::move(*text)] {
                LevelFile<Level> file = ParseLevels(text, source);
                for (const std::string& error : file.errors) engine::Log::Error(error);
                m_levels = std::move(file);
                totalLevel = m_levels.Count();
            });
        }
        LoadFinishedModel();
    }

    void StartPlayLevel(int index) override {
        BaseLevelIndexManager::StartPlayLevel(index);
        const Level* level = GetLevel(index);
        if (!level) {
            engine::Log::Error(std::string(m_modeName) + " style " + std::to_string(static_cast<int>(style)) +
                               " has no level " + std::to_string(index) + "; nothing is started");
            return;
        }
        OpenLevel(*level);
    }

    // The modes that keep only whether a level was solved store it on the first solve.
    void SaveFinishedData(int finishedLevel, int /*best*/) override { SaveFirstSolve(finishedLevel, 0); }

protected:
    ModeLevelList(const char* folder, const char* modeName) : m_folder(folder), m_modeName(modeName) {}

    // The whole file; runs on the catalogue's worker, so it touches nothing but its arguments.
    virtual LevelFile<Level> ParseLevels(std::string_view text, const std::string& source) const = 0;
    // Opens the mode's page and sends its start key with the level.
    virtual void OpenLevel(const Level& level) = 0;

private:
    const char* m_folder;
    const char* m_modeName;
    LevelFile<Level> m_levels;
};

}  // namespace modes
