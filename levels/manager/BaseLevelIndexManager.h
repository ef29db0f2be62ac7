#pragma once
// The level manager of one style: each mode's subclass knows its level folder, parses the
// style's level file, counts its levels, keeps the progress record, starts a level and saves a
// solved one. The catalogue makes one per entry of the mode's catalogue asset, sets style,
// styleName, levelFile and finishedFile, then calls Init once.
//
// Init of a subclass: load the level text (LoadLevelText), queue its parse (QueueParse; the
// parse counts totalLevel up and fills the mode's own level table as it goes, on the catalogue's
// worker thread) and load the progress record (LoadFinishedModel). Nothing reads the level table
// or totalLevel before OnLoadAllLevelData (49).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "levels/manager/LevelFinishedModel.h"
#include "levels/types/GameType.h"

class BaseLevelIndexManager : public engine::Component {
public:
    LevelStyle style = LevelStyle::None;
    std::string styleName;     // from the catalogue asset; logged and shown on level buttons
    std::string levelFile;     // the level package inside the mode's level folder
    std::string finishedFile;  // the preference key of the progress record
    int totalLevel = 0;        // 0 until the level file is parsed
    int currentLevel = 0;      // the level being played, 1-based

    // The finished levels with their stored values: the live map.
    virtual const FinishedDict& GetFinishedDict() const { return finishedModel.finishedDict; }
    virtual int GetTotalLevelNum() const { return totalLevel; }
    // Subclasses call this first, then open their play window and send their start message.
    virtual void StartPlayLevel(int index) { currentLevel = index; }
    virtual void Init() = 0;
    // Records a solved level and stores the record; a level below 1 is ignored.
    virtual void SaveFinishedData(int finishedLeve, int best) = 0;
    virtual int GetCurrentLevel() const { return currentLevel; }
    // The level of a daily task in this style.
    virtual int GetRandomCheckPoint() const { return 1; }
    // Every style is open.
    virtual bool GetOpenInfo() const { return true; }
    // Stores 1 or 0 under finishedFile + "_open" and flushes the store (nothing reads it).
    virtual void SetOpenInfo(bool IsOpen);

    // Drops the record's entries for levels below 1 or above totalLevel (once the file is parsed;
    // a style whose file gave no levels keeps its record whole), with one log line: a damaged
    // record must not count as levels solved. The catalogue calls it when every file is parsed.
    void DropFinishedOutOfRange();

protected:
    LevelFinishedModel finishedModel;

    // The style's level file, folder + levelFile, on the main thread; nullopt (logged) when it
    // cannot be read.
    std::optional<std::string> LoadLevelText(const std::string& folder) const;
    // Queues the parse of the level file on the catalogue's worker; `source` names the file in
    // the error line of a parse that throws.
    void QueueParse(std::string source, std::function<void()> parse) const;
    // The record stored under finishedFile. A stored text that is not a record is kept under
    // finishedFile + "_corrupt", logged and read as empty, so the next save cannot destroy the
    // player's progress unseen.
    void LoadFinishedModel();
    // Stores the record under finishedFile and flushes the store.
    void SaveFinishedModel();
    // SaveFinishedData of the modes that store on the first solve only.
    void SaveFirstSolve(int level, int value);
};
