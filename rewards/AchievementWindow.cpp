/*
 * Shows the day's tasks as rows and turns taps on them into starting a level or claiming a reward.
 * Awake indexes the layout's rows by the number in their names; on showing, InitAchieveProgress
 * reads the stored list, fills models and has SetRow dress the rows. State changes go through
 * AchievementController, so the stored list stays the source and models is a snapshot of what is
 * on show. A claim stores state 2 before the reward popup opens, and the task marks are refreshed
 * last.
 */
#include "rewards/AchievementWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/StageNames.h"
#include "levels/home/StartWindow.h"
#include "rewards/RewardWindow.h"
#include "rewards/TextFields.h"

namespace {

std::string Term(const std::string& key) {
    return LanguagesController::Instance()->GetTermTranslation(key);
}

void ShowReward(const std::string& reward) {
    if (auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page))
        popup->HandleShow(reward);
}

void CheckHomeTaskMark() {
    if (auto* home = UIManager::Instance()->FindWindow(UIWindowType::Home_Page))
        if (auto* start = dynamic_cast<StartWindow*>(home)) start->CheckAchievementNew();
}

void BroadcastTaskMark() {
    if (Messenger<bool>::CheckListener(MessageDefines::ShowAchieveNewIcon))
        Messenger<bool>::Broadcast<MessageDefines::ShowAchieveNewIcon>(
            AchievementController::Instance()->NeedShowNewIcon());
}

// "<stage name> · Level <n>", as the level grid names the style.
std::string TaskLine(const TaskModel& task) {
    auto* catalogue = LevelStyleManager::Instance();
    const auto type = static_cast<GameType>(task.GameType);
    std::string stage;
    if (const auto* styles = catalogue->GetAllLevelIndexManagerByGameType(type)) {
        // The stage number is the style's place in the mode's list plus one: a style found at
        // index 2 is named as stage 3. A style that is not found leaves the stage empty, and the
        // line then shows the level alone.
        auto at = std::find_if(styles->begin(), styles->end(), [&](const BaseLevelIndexManager* m) {
            return m && static_cast<int32_t>(m->style) == task.StyleType;
        });
        if (at != styles->end())
            stage = Term(StageNames::StageTerm(type, static_cast<int>(at - styles->begin()) + 1));
    }
    const std::string level = Term("Level") + " " + std::to_string(task.LevelNum);
    return stage.empty() ? level : stage + " · " + level;
}

}  // namespace

void AchievementWindow::Awake() {
    BaseUIWindow::Awake();
    if (!closeButton || !childGameObject || !getAllButton)
        engine::Log::Error(
            "AchievementWindow: the layout lacks one of closeButton, childGameObject, getAllButton");
    if (engine::GameObject* rows = childGameObject.Get()) {
        for (engine::GameObject* row : rows->Children()) {
            // The name is the row's key: a row named "7" serves the task whose GameType is 7. A
            // row left out here is not in contents, so InitAchieveProgress neither hides nor fills
            // it.
            const auto type = rewards::ParseInt32(row->name());
            if (!type) {
                engine::Log::Warning("AchievementWindow: the row \"" + row->name() +
                                     "\" is not named by a game type; it is left out");
                continue;
            }
            contents.get()[*type] = engine::Ref<engine::GameObject>(row);
        }
    }
    if (auto* b = getAllButton.Get()) b->onClick().AddListener(this, &AchievementWindow::ClaimAll);
    btn_blue = ResourceUtils::GetSprite("achieve_page/btn_blue");
    btn_yellow = ResourceUtils::GetSprite("achieve_page/btn_yellow");
}

void AchievementWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &AchievementWindow::OnClickClose);
}

// Takes back what OnEnable added, so that enabling the window again does not leave two close
// handlers on the button.
void AchievementWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveListener(this, &AchievementWindow::OnClickClose);
}

void AchievementWindow::OnShow() {
    BaseUIWindow::OnShow();
    InitAchieveProgress();
}

void AchievementWindow::OnClickClose() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

// Safe to repeat: rows are hidden and models emptied first, so a row whose mode is not in the new
// list stays hidden and has no task behind it.
void AchievementWindow::InitAchieveProgress() {
    for (auto& [type, row] : contents.get())
        if (auto* r = row.Get()) r->SetActive(false);
    models.get().clear();
    // Must come before ReadTasks, since it draws a list when none is stored.
    AchievementController::Instance()->InitAchieveDataFromLocal();
    const auto tasks = AchievementController::ReadTasks();
    if (!tasks) return;
    // Walks backwards because each row is moved to the front of its siblings. With tasks A, B, C
    // the moves are C, then B, then A, which leaves A on top and the stored order below it.
    for (auto it = tasks->rbegin(); it != tasks->rend(); ++it) {
        auto row = contents.get().find(it->GameType);
        if (row == contents.get().end() || !row->second) {
            engine::Log::Warning("AchievementWindow: no row for the task of game type " +
                                 std::to_string(it->GameType) + "; it is not shown");
            continue;
        }
        engine::GameObject* r = row->second.Get();
        r->transform().SetAsFirstSibling();
        r->SetActive(true);
        models.get()[it->GameType] = *it;
        SetRow(r, *it);
    }
}

void AchievementWindow::SetRow(engine::GameObject* row, const TaskModel& task) {
    engine::GameObject* button = row->Find("Button");
    engine::GameObject* gray = row->Find("gray_Image");
    auto* label = row->Find("Button/Panel/Text")
                      ? row->Find("Button/Panel/Text")->GetComponent<engine::Text>()
                      : nullptr;
    auto* face = row->Find("Button/Panel/Image")
                     ? row->Find("Button/Panel/Image")->GetComponent<engine::Image>()
                     : nullptr;
    auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
    if (auto* desc = row->Find("Desc"))
        if (auto* t = desc->GetComponent<engine::Text>()) t->SetText(TaskLine(task));
    if (auto* name = row->Find("Name"))
        if (auto* t = name->GetComponent<engine::Text>())
            t->SetText(LevelStyleManager::Instance()->GetGameTypeName(static_cast<GameType>(task.GameType)));
    // The click handler outlives this call, so it captures the mode number and the go flag by
    // value and the window through a Ref that is tested before use.
    const int type = task.GameType;
    engine::Ref<AchievementWindow> self(this);
    switch (task.State) {
        case 0:
        case 1: {
            // States 0 and 1 share the button: 0 gives the blue face and starts the level, 1 gives
            // the yellow face and claims.
            const bool go = task.State == 0;
            if (button) button->SetActive(true);
            if (gray) gray->SetActive(false);
            if (label) label->SetText(Term(go ? "Achieve_Go" : "Claim"));
            // If the sprite is not there, the button keeps the face it already has.
            if (face && (go ? btn_blue.get() : btn_yellow.get()))
                face->SetSprite(go ? btn_blue.get() : btn_yellow.get());
            if (click) {
                // The same row is dressed again on later rebuilds. Without clearing, old handlers
                // would pile up and a finished task's button would still run the "go" step from
                // when it was in state 0.
                click->onClick().RemoveAllListeners();
                click->onClick().AddListener(engine::Delegate<>(this, [self, type, go] {
                    if (AchievementWindow* w = self.Get()) go ? w->goTaskGame(type) : w->ClaimReward(type);
                }));
            }
            break;
        }
        case 2:
            if (button) button->SetActive(false);
            if (gray) gray->SetActive(true);
            break;
        default:
            break;
    }
}

// Closes the window even when the mode has no task on show; in that case no level is started.
void AchievementWindow::goTaskGame(int gameType) {
    PlayWindowClickSound();
    CloseSelf();
    auto found = models.get().find(gameType);
    if (found == models.get().end()) return;
    const TaskModel task = found->second;
    auto* catalogue = LevelStyleManager::Instance();
    // Set before the level starts, because a win counts for the task only with play type Task.
    catalogue->playType = PlayType::Task;
    catalogue->StartPlayByTask(static_cast<LevelStyle>(task.StyleType), task.LevelNum);
}

// Expects a task in state 1, the state for which SetRow wires the button to this method.
void AchievementWindow::ClaimReward(int gameType) {
    PlayWindowClickSound();
    AchievementController::Instance()->ChangeTaskState(static_cast<GameType>(gameType), 2, true);
    ShowReward("hit_1");
    AfterClaim();
}

void AchievementWindow::ClaimAll() {
    PlayWindowClickSound();
    int n = 0;
    const auto tasks = models.get();  // a copy: each change rebuilds nothing, but stays safe
    for (const auto& [type, task] : tasks) {
        if (task.State != 1) continue;
        // Passes false for the refresh, as the rows are rebuilt once after the loop instead of
        // once per task.
        AchievementController::Instance()->ChangeTaskState(static_cast<GameType>(type), 2, false);
        ++n;
    }
    if (n == 0) return;
    InitAchieveProgress();
    // One popup covers the whole batch: three finished tasks give "hit_3". With none finished the
    // method has already returned, so "hit_0" is not asked for.
    ShowReward("hit_" + std::to_string(n));
    AfterClaim();
}

void AchievementWindow::AfterClaim() {
    CheckHomeTaskMark();
    BroadcastTaskMark();
}

void AchievementWindow::AfterGetOneReward() {
    // The popup may be confirmed after this window has closed; the rows are then left alone, but
    // the marks are still updated.
    if (UIManager::Instance()->GetWindowIsOpen(UIWindowType::Achievement_Page)) InitAchieveProgress();
    AfterClaim();
}

void AchievementWindow::AfterGetAllReward() {
    AfterGetOneReward();
}
