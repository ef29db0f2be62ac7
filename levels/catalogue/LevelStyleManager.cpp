/*
 * Builds the catalogue of level styles and steers play through it. Load makes the level managers
 * type by type on the main thread, while the parses they queue gather in threadActions.
 * RunLoadTherad then gives that queue to one background job, and when the job ends,
 * OnLoadAllLevelData is broadcast. After that, messages start, finish and advance levels.
 * `gameType` and `currentLevelStyle` say what is being played, and `playType` picks the road that
 * handles a finish or a next level.
 */
#include "levels/catalogue/LevelStyleManager.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LastPlayInfo.h"
#include "levels/catalogue/LoadingTextList.h"
#include "levels/catalogue/PlayRules.h"
#include "levels/settlement/SettlementController.h"
#include "levels/types/Messages.h"
#include "levels/unlock/UnlockGameTypeController.h"

using engine::Log;

namespace {

// What a game type brings with it: the name of its catalogue asset and the function that makes one
// level manager under a given root object.
struct ModeEntry {
    std::string catalogueAsset;
    LevelStyleManager::ManagerFactory factory;
};

std::map<GameType, ModeEntry>& Modes() {
    static std::map<GameType, ModeEntry> modes;
    return modes;
}

// Load walks the same range of 1 to 9, so the two must change together: a type outside it can be
// neither registered nor loaded.
bool IsModeType(GameType t) {
    return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 9;
}

std::string TypeText(GameType t) {
    return "game type " + std::to_string(static_cast<int>(t));
}

std::string StyleText(LevelStyle s) {
    return "style " + std::to_string(static_cast<int>(s));
}

// Throws the exception again to get at its text. The callers use it inside a catch block, where
// the current exception is set.
std::string What(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- modes ----

void LevelStyleManager::RegisterMode(GameType gameType, std::string catalogueAsset, ManagerFactory factory) {
    if (!IsModeType(gameType) || !factory) {
        Log::Error("LevelStyleManager: a mode for " + TypeText(gameType) +
                   (factory ? "" : " without a factory") + " cannot be registered");
        return;
    }
    // A second registration for the same type replaces the first. It has to come before Load
    // reaches that type, since Load looks the mode up only once.
    Modes()[gameType] = ModeEntry{std::move(catalogueAsset), std::move(factory)};
}

void LevelStyleManager::UnregisterAllModes() {
    Modes().clear();
}

// Load uses these names only in its log line for a type without a mode. The asset it reads is the
// one given to RegisterMode.
const char* LevelStyleManager::DefaultCatalogueAsset(GameType gameType) {
    switch (gameType) {
        case GameType::LineGame:
            return LINE_GAME_LEVEL;
        case GameType::FillGame:
            return FILL_GAME_LEVEL;
        case GameType::RollingGame:
            return ROLLING_GAME_LEVEL;
        case GameType::OneLineGame:
            return ONELINE_GAME_LEVEL;
        case GameType::FlodingGame:
            return FLOADING_GAME_LEVEL;
        case GameType::SixFillGame:
            return SIXFILL_GAME_LEVEL;
        case GameType::Jigsaw:
            return JIGSAW_GAME_LEVEL;
        case GameType::EscapeGame:
            return ESCAPE_GAME_LEVEL;
        case GameType::RollBall:
            return ROLLBALL_GAME_LEVEL;
        default:
            return "";
    }
}

// ---- loading ----

void LevelStyleManager::EnsureRoot() {
    // One root serves every style and is made when the first catalogue asset has been read, so a
    // run without assets leaves no empty object behind.
    if (!levelIndexRoot) levelIndexRoot = engine::GameObject::Create("LevelIndexRoot", gameObject());
}

engine::Task LevelStyleManager::Load() {
    // The flag is set before the first wait, so a second call is refused even while the first is
    // still in progress. It is not cleared afterwards.
    if (m_loadStarted) {
        Log::Error("LevelStyleManager: the catalogue is built once per run; Load was called again");
        co_return;
    }
    m_loadStarted = true;
    for (int step = 1; step <= 9; ++step) {
        const auto type = static_cast<GameType>(step);
        auto mode = Modes().find(type);
        if (mode == Modes().end()) {
            Log::Info(std::string("LevelStyleManager: no mode is registered for ") + TypeText(type) + "; \"" +
                      DefaultCatalogueAsset(type) + "\" is skipped");
        } else {
            std::vector<BaseLevelIndexManager*> list;
            // The three tables are filled together: manager by style, managers by type and type by
            // style. No entry is overwritten, because LoadLevelStyleJson leaves out styles that
            // are already in the catalogue.
            for (BaseLevelIndexManager* manager : LoadLevelStyleJson(mode->second.catalogueAsset, type)) {
                levelIndexManagerDict[manager->style] = manager;
                list.push_back(manager);
                levelStyleGameType[manager->style] = type;
            }
            // A type whose asset gave no styles offers nothing to play.
            if (!list.empty()) gameTypeLevelStyleDict[type] = std::move(list);
        }
        // Gives the frame back after each type, including skipped ones, so that building all the
        // managers does not hold up a single frame. The load therefore spans nine waits.
        co_await engine::EndOfFrame();
    }
    // The first style listed for each type is opened, so that every type with styles has one the
    // player can enter.
    for (auto& [type, list] : gameTypeLevelStyleDict)
        if (!list.empty()) list.front()->SetOpenInfo(true);
    // Must come last: once the worker has the queue, AddThreadLoadAction turns further parses
    // away.
    RunLoadTherad();
}

std::vector<BaseLevelIndexManager*> LevelStyleManager::LoadLevelStyleJson(const std::string& jsonPath,
                                                                          GameType type) {
    std::vector<BaseLevelIndexManager*> result;
    if (!IsModeType(type)) return result;
    auto mode = Modes().find(type);
    if (mode == Modes().end()) {
        Log::Error("LevelStyleManager: no mode is registered for " + TypeText(type) + "; \"" + jsonPath +
                   "\" makes no level managers");
        return result;
    }
    const std::string path = std::string(LOAD_INFO_FOLDER) + jsonPath;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Error("LevelStyleManager: the catalogue asset \"" + path + "\" cannot be read; " +
                   TypeText(type) + " has no styles");
        return result;
    }
    std::vector<std::string> errors;
    // Faults in the text are logged, but the entries that could be read are still used.
    LoadingTextList list = LoadingTextList::FromJson(*text, errors);
    for (const auto& e : errors) Log::Error("LevelStyleManager: " + path + ": " + e);

    EnsureRoot();
    std::set<LevelStyle> seen;
    for (const LodingTextInfo& entry : list.LoadingText_List) {
        const auto style = static_cast<LevelStyle>(entry.style);
        // Two checks are needed. The dictionary knows the styles of earlier assets, but Load adds
        // this asset's styles only after the return, so `seen` catches a style listed twice here.
        // A style that failed also stays in `seen`, so a later entry for it is left out too.
        if (levelIndexManagerDict.count(style) || !seen.insert(style).second) {
            Log::Error("LevelStyleManager: " + path + ": " + StyleText(style) +
                       " is listed already; this entry is left out");
            continue;
        }
        BaseLevelIndexManager* manager = nullptr;
        // Remembers the queue length so that a failure can undo what this style added. If 4 parses
        // were waiting and the style queued a fifth before it threw, the queue is cut back to 4.
        const size_t queued = threadActions.size();
        try {
            manager = mode->second.factory(*levelIndexRoot);
            // A null manager is turned into an exception so that it takes the same clean-up path
            // as a throwing factory or Init.
            if (!manager) throw std::runtime_error("the mode made no level manager");
            // The entry's fields are filled in before Init, which can therefore rely on the style
            // and both file names.
            manager->style = style;
            manager->styleName = entry.styleName;
            manager->levelFile = entry.levelPackage;
            manager->finishedFile = entry.saveName;
            manager->Init();
        } catch (...) {
            // One broken style must not stop the catalogue: loading has to end with its signal.
            Log::Error("LevelStyleManager: " + path + ": " + StyleText(style) + ": " +
                       What(std::current_exception()) + "; the style is left out");
            // Nor may a parse it queued run for it.
            threadActions.resize(queued);
            // The manager is still null when the factory itself failed, and then there is nothing
            // to destroy.
            if (manager) engine::GameObject::DestroyImmediate(manager);
            continue;
        }
        result.push_back(manager);
    }
    return result;
}

void LevelStyleManager::AddThreadLoadAction(std::function<void()> action, std::string source) {
    // A worker means the queue has been handed over, so an action added now would never be picked
    // up. `source` serves only to name the file in log messages.
    if (m_worker) {
        Log::Error("LevelStyleManager: a parse of " +
                   (source.empty() ? std::string("a level file") : source) +
                   " was queued after the worker started; it is not run");
        return;
    }
    if (action) threadActions.push_back({std::move(action), std::move(source)});
}

// Runs on the worker thread. `stop` is checked between actions only, so a parse that has begun
// runs to its end. Each action is taken off the queue before it runs and is released before the
// next one starts.
void LevelStyleManager::RunActions(std::deque<ThreadAction>& actions, Worker& worker) {
    while (!actions.empty() && !worker.stop) {
        ThreadAction next = std::move(actions.front());
        actions.pop_front();
        // A failing parse leaves its style with the levels read before the fault.
        try {
            next.action();
        } catch (...) {
            Log::Error((next.source.empty() ? std::string("a level file") : next.source) + ": " +
                       What(std::current_exception()));
        }
    }
}

void LevelStyleManager::RunLoadTherad() {
    if (m_worker) {
        Log::Error("LevelStyleManager: the level-file worker runs once per run");
        return;
    }
    auto worker = std::make_shared<Worker>();
    m_worker = worker;
    // The job gets its own queue, so the worker thread never touches `threadActions`. The clear
    // that follows is there because a moved-from deque is not guaranteed to be empty.
    auto actions = std::make_shared<std::deque<ThreadAction>>(std::move(threadActions));
    threadActions.clear();
    // The component may be destroyed before the job's completion runs, so the completion tests
    // this reference before using it.
    engine::Ref<LevelStyleManager> self(this);
    engine::MainThreadDispatcher::Instance().RunAsync(
        [worker, actions] {
            RunActions(*actions, *worker);
            actions->clear();  // the parse actions go with the worker, not with the last owner
            {
                // `done` is set under the mutex so that OnDestroy cannot test it, find it false
                // and then miss the wake-up. The parse actions are cleared before this point, so
                // everything they captured is released by the time OnDestroy goes on.
                std::lock_guard lock(worker->mutex);
                worker->done = true;
            }
            worker->finished.notify_all();
        },
        // The dispatcher's hand-off makes every write of the parses visible here.
        [self, worker] {
            // After a stop some level files may be unread, so no progress is dropped and no
            // listener is told that the data is complete.
            if (worker->stop || !self) return;
            // The level counts are known now: progress on levels a style does not have goes.
            for (const auto& [style, manager] : self->levelIndexManagerDict)
                if (manager) manager->DropFinishedOutOfRange();
            Messenger<>::Broadcast<MessageDefines::OnLoadAllLevelData>();
        });
}

// Waits for the worker, because a running parse may still be writing to the level managers. With
// 20 parses queued and the third running, that one finishes and the other 17 are skipped. If the
// job has ended already, `done` is true and the wait returns at once.
void LevelStyleManager::OnDestroy() {
    if (!m_worker) return;
    m_worker->stop = true;
    std::unique_lock lock(m_worker->mutex);
    m_worker->finished.wait(lock, [this] { return m_worker->done; });
}

// ---- queries ----

BaseLevelIndexManager* LevelStyleManager::GetLevelIndexManager(LevelStyle style) const {
    auto it = levelIndexManagerDict.find(style);
    return it == levelIndexManagerDict.end() ? nullptr : it->second;
}

// Null means the type has no styles, since Load stores no empty list. The pointer leads into the
// catalogue itself, so changes made through it are seen everywhere.
std::vector<BaseLevelIndexManager*>* LevelStyleManager::GetAllLevelIndexManagerByGameType(GameType type) {
    auto it = gameTypeLevelStyleDict.find(type);
    return it == gameTypeLevelStyleDict.end() ? nullptr : &it->second;
}

// The types come out in ascending order of their enum values, because the map is sorted by key.
std::vector<GameType> LevelStyleManager::GetAllGameType() const {
    std::vector<GameType> out;
    for (const auto& [type, list] : gameTypeLevelStyleDict) out.push_back(type);
    return out;
}

GameType LevelStyleManager::GetGameTypeByLevelStyle(LevelStyle levelStyle) const {
    auto it = levelStyleGameType.find(levelStyle);
    return it == levelStyleGameType.end() ? GameType::None : it->second;
}

// The position counts from 1, and 0 means "not in this type's list". In a list A, B, C, B gives 2.
int LevelStyleManager::GetIndex(GameType type, const BaseLevelIndexManager* manager) const {
    auto it = gameTypeLevelStyleDict.find(type);
    if (it == gameTypeLevelStyleDict.end()) return 0;
    auto pos = std::find(it->second.begin(), it->second.end(), manager);
    return pos == it->second.end() ? 0 : static_cast<int>(pos - it->second.begin()) + 1;
}

// Searches only the list of the current `gameType`, so a manager of another type has no next one.
// As positions count from 1, the position of B, 2, is already the zero-based index of C. A
// non-zero position also proves that the list exists, so `at` cannot throw.
BaseLevelIndexManager* LevelStyleManager::GetNextManager(const BaseLevelIndexManager* Curr_manager) const {
    const int index = Curr_manager ? GetIndex(gameType, Curr_manager) : 0;
    if (index == 0) return nullptr;
    const auto& list = gameTypeLevelStyleDict.at(gameType);
    return index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

BaseLevelIndexManager* LevelStyleManager::GetLastManager(const BaseLevelIndexManager* Curr_manager) const {
    const int index = Curr_manager ? GetIndex(gameType, Curr_manager) : 0;
    // Covers both a manager that was not found (0) and the first in the list (1). For C at
    // position 3, the index below is 1, which is B.
    if (index <= 1) return nullptr;
    return gameTypeLevelStyleDict.at(gameType)[index - 2];
}

// Both results are set to zero first, so an unknown type gives 0 and 0. Two styles of 20 and 30
// levels with 5 and 0 solved give 50 and 5.
void LevelStyleManager::GetGameTypeCount(GameType type, int& gameConut, int& finshCount) const {
    gameConut = 0;
    finshCount = 0;
    auto it = gameTypeLevelStyleDict.find(type);
    if (it == gameTypeLevelStyleDict.end()) return;
    for (const BaseLevelIndexManager* m : it->second) {
        gameConut += m->totalLevel;
        finshCount += m->GetFinishedDict().Count();
    }
}

// The result is the number of solved levels over all styles of the type, not the highest level
// number reached.
int LevelStyleManager::getMaxLevel(GameType gt) const {
    int total = 0, finished = 0;
    GetGameTypeCount(gt, total, finished);
    return finished;
}

int LevelStyleManager::getGameLevelsByType(GameType gt) const {
    int levels = 0;
    auto it = gameTypeLevelStyleDict.find(gt);
    if (it == gameTypeLevelStyleDict.end()) return 0;
    for (const BaseLevelIndexManager* m : it->second) levels += m->GetTotalLevelNum();
    return levels;
}

// A style that is not in the catalogue counts as locked.
bool LevelStyleManager::IsUnlock(LevelStyle levelStyle) const {
    const BaseLevelIndexManager* m = GetLevelIndexManager(levelStyle);
    return m && m->GetOpenInfo();
}

std::string LevelStyleManager::GetGameTypeName(GameType gt) const {
    const std::string term = GameTypeNameTerm(gt);
    return term.empty() ? "" : LanguagesController::Instance()->GetTermTranslation(term);
}

std::string LevelStyleManager::GetGameTypeLogName(GameType gt) const {
    return GameTypeLogName(gt);
}

std::string LevelStyleManager::FormatStyleName(const std::string& styleName) {
    return levels::FormatStyleName(styleName);
}

// ---- roads ----

void LevelStyleManager::OnEnable() {
    Messenger<LevelStyle>::AddListener<MessageDefines::On_SelectLevelStyle>(
        this, &LevelStyleManager::OnSelectLevelStyle);
    Messenger<int>::AddListener<MessageDefines::StartPlayLevel>(this, &LevelStyleManager::StartPlayLevel);
    Messenger<int>::AddListener<MessageDefines::OnFinishLevel>(this, &LevelStyleManager::OnFinishLevel);
    Messenger<>::AddListener<MessageDefines::StartPlayNextLevel>(this, &LevelStyleManager::PlayNextLevel);
}

void LevelStyleManager::OnDisable() {
    Messenger<LevelStyle>::RemoveListener<MessageDefines::On_SelectLevelStyle>(
        this, &LevelStyleManager::OnSelectLevelStyle);
    Messenger<int>::RemoveListener<MessageDefines::StartPlayLevel>(this, &LevelStyleManager::StartPlayLevel);
    Messenger<int>::RemoveListener<MessageDefines::OnFinishLevel>(this, &LevelStyleManager::OnFinishLevel);
    Messenger<>::RemoveListener<MessageDefines::StartPlayNextLevel>(this, &LevelStyleManager::PlayNextLevel);
}

bool LevelStyleManager::ShowLevelStyleWindow(GameType gt) {
    // Set before the unlock check, so it names the chosen type even when the shop page opens
    // instead. `playType` changes only when the type is unlocked.
    gameType = gt;
    if (!UnlockGameTypeController::Instance()->IsUnlock(gt)) {
        UIManager::Instance()->ShowWindow(UIWindowType::UnLockShop_Page);
        return false;
    }
    playType = PlayType::Normal;
    UIManager::Instance()->ShowWindow(UIWindowType::LevelStyle_Page);
    return true;
}

void LevelStyleManager::StartPlayLevel(int level) {
    // The other roads start their levels through StartByRoad, so this message is ignored while one
    // of them is active.
    if (playType != PlayType::Normal) return;
    // Logged before the checks: a refused level counts as a start too.
    AnalyticsEvents::LogEventTotal("start_game", "action", GetGameTypeLogName(gameType), false);
    BaseLevelIndexManager* manager = GetCurrentLevelIndexManager();
    if (!manager) return;
    if (!levels::CanStartLevel(level, manager->GetTotalLevelNum(), manager->GetFinishedDict().Count()))
        return;
    manager->StartPlayLevel(level);
    // Written only for a level that was really started, so a refused one leaves the earlier record
    // in place.
    LastPlayInfo{gameType, currentLevelStyle, level}.Store();
}

// The caller must have set `playType` to this road first, or nothing happens. The current style
// and type change only once the manager is found. Neither the start check nor the last-play record
// is involved, so these levels do not disturb the player's place in normal play.
void LevelStyleManager::StartByRoad(PlayType road, LevelStyle levelStyle, int level) {
    if (playType != road) return;
    BaseLevelIndexManager* manager = GetLevelIndexManager(levelStyle);
    if (!manager) return;
    currentLevelStyle = levelStyle;
    gameType = GetGameTypeByLevelStyle(levelStyle);
    manager->StartPlayLevel(level);
}

void LevelStyleManager::StartPlayByTask(LevelStyle levelStyle, int level) {
    StartByRoad(PlayType::Task, levelStyle, level);
}

void LevelStyleManager::StartPlayByActiveity(LevelStyle levelStyle, int level) {
    StartByRoad(PlayType::Activity, levelStyle, level);
}

// The challenge road has no separate start: its `next` call also opens the first level.
void LevelStyleManager::StartPlayCashChallenge() {
    if (playType != PlayType::Challenge) return;
    if (const PlayRoad* road = PlayRoads::Find(PlayType::Challenge); road && road->next) {
        const auto next = road->next;  // a copy: the road may be replaced while it runs
        next(*this);
    }
}

void LevelStyleManager::OnFinishLevel(int best) {
    const PlayRoad* road = PlayRoads::Find(playType);
    if (!road) return;
    const PlayRoad run = *road;  // a copy: a listener or the road may replace it meanwhile
    // Starts as level 0 and not a first solve, which is what the road receives if there is no
    // current manager. In that case the solved event is not raised, but `finish` still runs.
    LevelSolved solved{gameType, currentLevelStyle, 0, playType, false, best};
    if (const BaseLevelIndexManager* manager = GetCurrentLevelIndexManager()) {
        solved.level = manager->GetCurrentLevel();
        // Read before the road saves the progress.
        solved.firstSolve = !manager->GetFinishedDict().ContainsKey(solved.level);
        // Listeners hear of the solve before the road's own `finish`, so they still see the
        // progress as it was before this level.
        PlayRoads::Solved().Invoke(solved);
    }
    if (run.finish) run.finish(*this, solved);
}

void LevelStyleManager::PlayNextLevel() {
    const PlayRoad* road = PlayRoads::Find(playType);
    // A road without a `next` call simply ends after its level.
    if (!road || !road->next) return;
    const auto next = road->next;
    next(*this);
}

// Only builds the road. Its calls take the catalogue as an argument and capture nothing, so the
// road can be kept and copied freely.
PlayRoad LevelStyleManager::NormalRoad() {
    return {
        .finish = [](LevelStyleManager& catalogue,
                     const LevelSolved& solved) { catalogue.FinishNormalLevel(solved); },
        .next = [](LevelStyleManager& catalogue) { catalogue.PlayNextNormalLevel(); },
        .titleLevel = nullptr,
    };
}

void LevelStyleManager::FinishNormalLevel(const LevelSolved& solved) {
    BaseLevelIndexManager* manager = GetCurrentLevelIndexManager();
    if (!manager) return;
    const int cur = manager->GetCurrentLevel();
    const int total = manager->GetTotalLevelNum();
    // Only an existing record is moved on. With nothing stored, or when AfterSolve gives no
    // change, the common data is not written.
    if (auto stored = LastPlayInfo::Load("LevelStyleManager"))
        if (auto next = LastPlayInfo::AfterSolve(*stored, cur, total, GetNextManager(manager) != nullptr))
            next->Store();
    SaveFinishInfo(*manager, cur, solved.best);
    SettlementController::Instance()->AddCount(1);
}

void LevelStyleManager::SaveFinishInfo(BaseLevelIndexManager& manager, int cur, int best) {
    // The check has to come before the save, which would make every solve look like a repeat.
    // Repeated solves are not logged, but their `best` is still passed on to be saved.
    if (!manager.GetFinishedDict().ContainsKey(cur)) LogFinishData(manager, cur);
    manager.SaveFinishedData(cur, best);
}

void LevelStyleManager::LogFinishData(const BaseLevelIndexManager& manager, int cur) {
    const std::string event = GameTypeFirstSolveEvent(gameType);
    // A game type without a first-solve event is not logged.
    if (event.empty()) return;
    AnalyticsEvents::LogEventTotal(event, "action",
                                   levels::LevelEventValue(FormatStyleName(manager.styleName), cur), false);
}

void LevelStyleManager::PlayNextNormalLevel() {
    const BaseLevelIndexManager* manager = GetCurrentLevelIndexManager();
    if (!manager) return;
    const int cur = manager->GetCurrentLevel();
    // Goes out as a message, so the next level passes the same checks in StartPlayLevel as one
    // picked by hand. After level 12 of 20 it asks for 13; after level 20 it sends nothing.
    if (cur < manager->GetTotalLevelNum()) Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(cur + 1);
}
