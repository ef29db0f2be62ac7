#pragma once
// The daily tasks: five a day, each asking to win level 1 of one style of one mode (never two of
// the same mode). Winning the level with play type Task marks the task finished; the task window
// pays a hint item when it is claimed.
//
// The list is one preference, "TaskData": records "<GameType>-<LevelStyle>-<level>-<state>"
// joined by "," in the order drawn; state 0 to do, 1 finished and not claimed, 2 claimed. A
// stored text that is not such a list is read as no list, and the next InitAchieveDataFromLocal
// draws a new one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

struct TaskModel {
    int32_t GameType = 0;
    int32_t StyleType = 0;
    int32_t LevelNum = 0;
    int32_t State = 0;
    bool operator==(const TaskModel&) const = default;
};

class AchievementController : public tarvolen::MonoSingleton<AchievementController> {
public:
    static constexpr const char* TASK_DATA = "TaskData";
    static constexpr int TaskCount = 5;

    // Listens for the day change; draws a list when none is stored.
    void InitAchieveDataFromLocal();
    // Draws a new list when bNextDayData is true or none is stored (strData is not used). A new
    // day's list, here and on OnNextDay, is told to the task marks of home and the play pages.
    void InitAchieveDataFromStr(const std::string& strData, bool bNextDayData);
    // OnNextDay (40): a new list, held back until start-up loading is over.
    void NextDayRefreshData();
    // Draws and stores a new list, replacing any earlier one, unclaimed tasks included.
    void refreshTaskData();
    // Sets the state of the first task of the mode; stores the list and tells ShowAchieveNewIcon
    // (47) in any case.
    void ChangeTaskState(GameType gameType, int state, bool refreshUI);
    // Tasks finished and not claimed (onlyNoClaim), or finished or claimed.
    int getFinishAllCount(bool onlyNoClaim) const;
    // At least one task waits to be claimed.
    bool NeedShowNewIcon() const { return getFinishAllCount(true) > 0; }

    // The stored list; nullopt when none is stored or the text is not a list.
    static std::optional<std::vector<TaskModel>> ReadTasks();
    static std::string ToText(const std::vector<TaskModel>& tasks);
    static std::optional<std::vector<TaskModel>> Parse(const std::string& text);

    // Whether start-up loading is over. The start-up sequence installs its answer; until it
    // does, loading counts as over.
    static void SetLoadingOverQuery(std::function<bool()> query);

    std::vector<std::string> recordedCalls;  // "ChangeTaskState(<type>, <state>, <refresh>)"

protected:
    void OnDestroy() override;

private:
    static bool LoadingOver();
    void OnLoadingFinishRefresh();
    // The task window, when it is open, shows the list anew.
    static void RebuildOpenWindow();
    // Home re-checks its task mark and ShowAchieveNewIcon (47) is told, when it has a listener.
    void TellTaskMarks() const;
};
