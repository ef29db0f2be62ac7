/*
 * Draws the daily tasks, keeps them as one text in PlayerPrefs and tells the open windows and icon
 * listeners when they change. No copy of the list is held in memory here: each query or change
 * reads the text again through ReadTasks, and a change writes it back with ToText. A day change
 * starts a new draw, put off until loading finishes if it is still running. The new list is stored
 * before windows and marks are refreshed, so they find the new tasks.
 */
#include "rewards/AchievementController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/StartWindow.h"
#include "rewards/AchievementWindow.h"
#include "rewards/TextFields.h"

namespace {

// Built on first use, so it can be set or asked at any point of start-up. It is empty until
// SetLoadingOverQuery fills it.
std::function<bool()>& LoadingOverQuery() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

void AchievementController::SetLoadingOverQuery(std::function<bool()> query) {
    LoadingOverQuery() = std::move(query);
}

// With no query set, loading counts as over and a day change is handled at once.
bool AchievementController::LoadingOver() {
    const auto& query = LoadingOverQuery();
    return !query || query();
}

// Reads records of mode, style, level and state: "3-12-45-0,7-2-8-1" gives two tasks, the second
// in state 1. It is all or nothing: one record with a wrong field count or an unreadable number
// refuses the whole text. Ranges are left to ReadTasks.
std::optional<std::vector<TaskModel>> AchievementController::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<TaskModel> tasks;
    for (const std::string& record : rewards::Split(text, ',')) {
        const auto fields = rewards::Split(record, '-');
        if (fields.size() != 4) return std::nullopt;
        auto g = rewards::ParseInt32(fields[0]), s = rewards::ParseInt32(fields[1]),
             l = rewards::ParseInt32(fields[2]), st = rewards::ParseInt32(fields[3]);
        if (!g || !s || !l || !st) return std::nullopt;
        tasks.push_back({*g, *s, *l, *st});
    }
    return tasks;
}

// Parse can read this text back as long as no number is negative, because the minus sign is also
// the field separator. An empty list gives an empty text, which Parse refuses.
std::string AchievementController::ToText(const std::vector<TaskModel>& tasks) {
    std::string text;
    for (const TaskModel& t : tasks) {
        if (!text.empty()) text += ",";
        text += std::to_string(t.GameType) + "-" + std::to_string(t.StyleType) + "-" +
                std::to_string(t.LevelNum) + "-" + std::to_string(t.State);
    }
    return text;
}

// An empty result means there is no usable list, whether the key is missing, the text is
// unreadable or no task survives the checks. The cleaned list is only returned; the stored text
// stays as it was until a caller writes it.
std::optional<std::vector<TaskModel>> AchievementController::ReadTasks() {
    if (!engine::PlayerPrefs::HasKey(TASK_DATA)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(TASK_DATA, "");
    auto tasks = Parse(text);
    if (!tasks) {
        engine::Log::Warning("AchievementController: " + engine::Log::Quote(text) +
                             " under TaskData is no task list");
        return tasks;
    }
    // A damaged list keeps only tasks a day can hold: a puzzle mode's number, a state of 0 to 2,
    // and no more than the day's count.
    const size_t read = tasks->size();
    // Out-of-range tasks go before the cut to the day's count, so a bad one at the front does not
    // push out a good one behind it.
    std::erase_if(*tasks, [](const TaskModel& t) {
        return t.GameType < 1 || t.GameType > 9 || t.State < 0 || t.State > 2;
    });
    if (tasks->size() > static_cast<size_t>(TaskCount)) tasks->resize(static_cast<size_t>(TaskCount));
    if (tasks->size() != read)
        engine::Log::Warning("AchievementController: the task list under TaskData holds " +
                             std::to_string(read) + " tasks, " + std::to_string(read - tasks->size()) +
                             " of them out of range or past the day's " + std::to_string(TaskCount) +
                             "; they are dropped");
    if (tasks->empty()) return std::nullopt;
    return tasks;
}

void AchievementController::InitAchieveDataFromLocal() {
    // Once, however often the task window asks.
    StopListening<MessageDefines::OnNextDay>(this, &AchievementController::NextDayRefreshData);
    Messenger<>::AddListener<MessageDefines::OnNextDay>(this, &AchievementController::NextDayRefreshData);
    // The list carries no date, so a usable one is kept here whatever day it was drawn; OnNextDay
    // is what replaces it.
    if (!ReadTasks()) refreshTaskData();
}

void AchievementController::InitAchieveDataFromStr(const std::string&, bool bNextDayData) {
    // Outside a day change the key's presence alone keeps the list; its content is not examined.
    if (!bNextDayData && engine::PlayerPrefs::HasKey(TASK_DATA)) return;
    refreshTaskData();
    if (bNextDayData) TellTaskMarks();
}

void AchievementController::NextDayRefreshData() {
    // The draw needs the level catalogue, so during loading it waits for OnLoadingFinish. Removing
    // the listener before adding it keeps a second day change in that time from causing two draws.
    if (!LoadingOver()) {
        StopListening<MessageDefines::OnLoadingFinish>(this, &AchievementController::OnLoadingFinishRefresh);
        Messenger<>::AddListener<MessageDefines::OnLoadingFinish>(
            this, &AchievementController::OnLoadingFinishRefresh);
        return;
    }
    refreshTaskData();
    RebuildOpenWindow();
    TellTaskMarks();
}

void AchievementController::OnLoadingFinishRefresh() {
    // Runs once per postponed day change. If it stayed registered, every later end of loading
    // would draw a new list and discard the player's progress.
    StopListening<MessageDefines::OnLoadingFinish>(this, &AchievementController::OnLoadingFinishRefresh);
    refreshTaskData();
    RebuildOpenWindow();
    TellTaskMarks();
}

void AchievementController::RebuildOpenWindow() {
    auto* ui = UIManager::Instance();
    if (!ui->GetWindowIsOpen(UIWindowType::Achievement_Page)) return;
    if (auto* window = ui->GetUIWindow<AchievementWindow>(UIWindowType::Achievement_Page))
        window->InitAchieveProgress();
}

void AchievementController::refreshTaskData() {
    LevelStyleManager* catalogue = LevelStyleManager::Instance();
    std::vector<GameType> types;
    for (GameType g : catalogue->GetAllGameType()) {
        const auto* managers = catalogue->GetAllLevelIndexManagerByGameType(g);
        // Modes without styles are left out here, which is what lets the draw below dereference
        // the manager list and pick from it without checking again.
        if (managers && !managers->empty()) types.push_back(g);
    }
    if (types.empty()) {
        // Most likely the catalogue is not loaded yet: keep what is stored for a later draw.
        engine::Log::Warning("AchievementController: no mode has level styles; no daily tasks drawn");
        // Storing an empty list here would wipe the current tasks.
        return;
    }
    if (types.size() < static_cast<size_t>(TaskCount))
        engine::Log::Warning("AchievementController: only " + std::to_string(types.size()) +
                             " modes have level styles; that many daily tasks");

    engine::Random& random = engine::Random::Shared();
    std::vector<TaskModel> tasks;
    while (tasks.size() < static_cast<size_t>(TaskCount) && !types.empty()) {
        const int at = random.Range(0, static_cast<int>(types.size()));
        const GameType g = types[at];
        // A drawn mode leaves the pool, so it cannot be drawn twice: from modes 1, 4, 6 with `at`
        // 1, mode 4 is taken and 1, 6 remain. ChangeTaskState finds a task by its mode alone and
        // relies on this.
        types.erase(types.begin() + at);
        const auto& managers = *catalogue->GetAllLevelIndexManagerByGameType(g);
        const BaseLevelIndexManager* m = managers[random.Range(0, static_cast<int>(managers.size()))];
        tasks.push_back(
            {static_cast<int32_t>(g), static_cast<int32_t>(m->style), m->GetRandomCheckPoint(), 0});
    }
    // Replaces the old list outright, including finished tasks not yet claimed.
    engine::PlayerPrefs::SetString(TASK_DATA, ToText(tasks));
}

// A new day's list replaces one under an open home: its mark must not keep showing a task that
// was discarded.
void AchievementController::TellTaskMarks() const {
    if (auto* home = UIManager::Instance()->FindWindow(UIWindowType::Home_Page))
        if (auto* start = dynamic_cast<StartWindow*>(home)) start->CheckAchievementNew();
    if (Messenger<bool>::CheckListener(MessageDefines::ShowAchieveNewIcon))
        Messenger<bool>::Broadcast<MessageDefines::ShowAchieveNewIcon>(NeedShowNewIcon());
}

// Sets the state of the first task of this mode. The state must be 0 to 2, since ReadTasks drops a
// task with any other value at the next read.
void AchievementController::ChangeTaskState(GameType gameType, int state, bool refreshUI) {
    // Recorded before the checks, so a call shows up even when no list is stored.
    recordedCalls.push_back("ChangeTaskState(" + std::to_string(static_cast<int>(gameType)) + ", " +
                            std::to_string(state) + ", " + (refreshUI ? "true" : "false") + ")");
    if (!engine::PlayerPrefs::HasKey(TASK_DATA)) return;
    auto tasks = ReadTasks();
    if (!tasks) return;
    for (TaskModel& t : *tasks) {
        if (t.GameType == static_cast<int32_t>(gameType)) {
            t.State = state;
            break;
        }
    }
    // Saved before the window and the icon are refreshed. The write happens even if no task
    // matched, and it also makes ReadTasks' clean-up permanent.
    engine::PlayerPrefs::SetString(TASK_DATA, ToText(*tasks));
    if (refreshUI) RebuildOpenWindow();
    if (Messenger<bool>::CheckListener(MessageDefines::ShowAchieveNewIcon))
        Messenger<bool>::Broadcast<MessageDefines::ShowAchieveNewIcon>(NeedShowNewIcon());
}

// State 0 is unfinished, 1 finished but unclaimed, and 2 is finished too. For states 0, 1, 2 the
// result is 2, or 1 with onlyNoClaim.
int AchievementController::getFinishAllCount(bool onlyNoClaim) const {
    auto tasks = ReadTasks();
    if (!tasks) return 0;
    int n = 0;
    for (const TaskModel& t : *tasks)
        if (onlyNoClaim ? t.State == 1 : t.State != 0) ++n;
    return n;
}

// Both listeners hold this object, and the loading one may still be waiting for a postponed draw,
// so both are removed before the object goes.
void AchievementController::OnDestroy() {
    StopListening<MessageDefines::OnNextDay>(this, &AchievementController::NextDayRefreshData);
    StopListening<MessageDefines::OnLoadingFinish>(this, &AchievementController::OnLoadingFinishRefresh);
}
