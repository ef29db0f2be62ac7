#pragma once
// The level catalogue. At start-up it reads one catalogue asset per registered mode, one game
// type a frame, makes a level manager per style (the mode's own subclass), lets them queue the
// parses of their level files and runs those on one worker thread; OnLoadAllLevelData (49)
// follows once on the main thread, also when an asset is missing or a parse fails.
//
// Afterwards it is the hub of the play flow: it holds the selected game type, style and play
// type, starts levels on the roads into a level (the level grid, the random-level contest, the
// cash challenge, a daily task) and hands a solved level and "next level" to the road of the
// current play type (PlayRoads.h). Normal play is its own road; the others are the features'.
//
// A mode plugs in with one call from its register function, never from a static initialiser:
//   LevelStyleManager::RegisterMode<SquareLevelManager>(GameType::LineGame,
//                                                       LevelStyleManager::LINE_GAME_LEVEL);
// The asset of a type without a registered mode is skipped with one info line.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/catalogue/PlayRoads.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "levels/types/GameType.h"

class LevelStyleManager : public tarvolen::MonoSingleton<LevelStyleManager> {
public:
    static constexpr const char* LOAD_INFO_FOLDER = "Json/LoadInfo/";
    static constexpr const char* LINE_GAME_LEVEL = "Line_Load_Info";
    static constexpr const char* FILL_GAME_LEVEL = "Fill_Load_Info";
    static constexpr const char* ROLLING_GAME_LEVEL = "Rolling_Load_Info";
    static constexpr const char* ONELINE_GAME_LEVEL = "OneLine_Load_Info";
    static constexpr const char* FLOADING_GAME_LEVEL = "Folding_Load_Info";
    static constexpr const char* SIXFILL_GAME_LEVEL = "SixFill_Load_Info";
    static constexpr const char* JIGSAW_GAME_LEVEL = "Jigsaw_Load_Info";
    static constexpr const char* ESCAPE_GAME_LEVEL = "Escape_Load_Info";
    static constexpr const char* ROLLBALL_GAME_LEVEL = "Rollball_Load_Info";

    // ---- modes ----
    // Makes the mode's level manager as a component of `holder`.
    using ManagerFactory = std::function<BaseLevelIndexManager*(engine::GameObject& holder)>;
    // The mode of a game type (1 to 9) and the name of its asset under LOAD_INFO_FOLDER. A second
    // registration of a type replaces the first. Process-wide, read when the catalogue loads.
    static void RegisterMode(GameType gameType, std::string catalogueAsset, ManagerFactory factory);
    template <class M>
    static void RegisterMode(GameType gameType, std::string catalogueAsset) {
        RegisterMode(
            gameType, std::move(catalogueAsset),
            [](engine::GameObject& holder) -> BaseLevelIndexManager* { return holder.AddComponent<M>(); });
    }
    static void UnregisterAllModes();
    // The shipped catalogue asset of a game type ("Line_Load_Info"...; "" outside 1 to 9).
    static const char* DefaultCatalogueAsset(GameType gameType);

    // ---- the catalogue ----
    engine::Ref<engine::GameObject> levelIndexRoot;  // holds the managers; a child made on first need
    std::map<LevelStyle, BaseLevelIndexManager*> levelIndexManagerDict;
    // Each game type's managers in the order of its asset; keys in load order.
    std::map<GameType, std::vector<BaseLevelIndexManager*>> gameTypeLevelStyleDict;
    std::map<LevelStyle, GameType> levelStyleGameType;
    LevelStyle currentLevelStyle = LevelStyle::None;
    GameType gameType = GameType::None;
    PlayType playType = PlayType::None;

    // Builds the catalogue, one game type a frame, then starts the worker. Run once.
    engine::Task Load();
    // The managers made for one catalogue asset, each with Init called.
    std::vector<BaseLevelIndexManager*> LoadLevelStyleJson(const std::string& jsonPath, GameType gameType);
    // Queues a level-file parse for the worker; `source` names the file in a failure's line.
    void AddThreadLoadAction(std::function<void()> action, std::string source = "");
    // Runs the queued parses on one worker thread; OnLoadAllLevelData follows on the main thread.
    void RunLoadTherad();

    BaseLevelIndexManager* GetLevelIndexManager(LevelStyle style) const;
    BaseLevelIndexManager* GetCurrentLevelIndexManager() const {
        return GetLevelIndexManager(currentLevelStyle);
    }
    LevelStyle GetCurrentLevelStyle() const { return currentLevelStyle; }
    // The live list, or null.
    std::vector<BaseLevelIndexManager*>* GetAllLevelIndexManagerByGameType(GameType gameType);
    std::vector<GameType> GetAllGameType() const;
    GameType GetGameTypeByLevelStyle(LevelStyle levelStyle) const;
    // The manager's 1-based stage number in the type's list; 0 when it is not there.
    int GetIndex(GameType type, const BaseLevelIndexManager* manager) const;
    // Neighbours in the list of the current game type; null at the ends and for strangers.
    BaseLevelIndexManager* GetNextManager(const BaseLevelIndexManager* Curr_manager) const;
    BaseLevelIndexManager* GetLastManager(const BaseLevelIndexManager* Curr_manager) const;
    void GetGameTypeCount(GameType type, int& gameConut, int& finshCount) const;
    int getMaxLevel(GameType gt) const;
    int getGameLevelsByType(GameType gt) const;
    bool IsUnlock(LevelStyle levelStyle) const;
    std::string GetGameTypeName(GameType gt) const;
    std::string GetGameTypeLogName(GameType gt) const;
    std::string GetCurrentGameTypeLogName() const { return GetGameTypeLogName(gameType); }
    static std::string FormatStyleName(const std::string& styleName);

    // ---- the roads into a level ----
    bool ShowLevelStyleWindow(GameType gt);
    // Starts the style's level on the road, when playType is that road: current style and game
    // type follow the level; no start rule, no last-played record, no event.
    void StartPlayByTask(LevelStyle levelStyle, int level);
    void StartPlayByActiveity(LevelStyle levelStyle, int level);
    // The cash challenge's next level: the Challenge road's next, when playType is Challenge.
    void StartPlayCashChallenge();

    // Bus handlers while enabled: On_SelectLevelStyle (14), StartPlayLevel (15), OnFinishLevel
    // (11), StartPlayNextLevel (16).
    void OnSelectLevelStyle(LevelStyle style) { currentLevelStyle = style; }
    void StartPlayLevel(int level);
    // Tells PlayRoads::Solved() of the level, then runs the play type's road.
    void OnFinishLevel(int best);
    // The play type's road's next.
    void PlayNextLevel();

    // The level flow's own road, normal play. Finish: the last-played record moves on, a first
    // solve is logged, the progress saved and the settlement counted. Next: the style's next
    // level through the start rule (StartPlayLevel), none after its last.
    static PlayRoad NormalRoad();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Waits for the worker, so no parse outlives its manager.
    void OnDestroy() override;

private:
    struct ThreadAction {
        std::function<void()> action;
        std::string source;
    };
    struct Worker {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::atomic<bool> stop{false};
    };

    void EnsureRoot();
    void StartByRoad(PlayType road, LevelStyle levelStyle, int level);
    void FinishNormalLevel(const LevelSolved& solved);
    void PlayNextNormalLevel();
    void SaveFinishInfo(BaseLevelIndexManager& manager, int cur, int best);
    void LogFinishData(const BaseLevelIndexManager& manager, int cur);
    static void RunActions(std::deque<ThreadAction>& actions, Worker& worker);

    std::deque<ThreadAction> threadActions;
    std::shared_ptr<Worker> m_worker;
    bool m_loadStarted = false;
};
