#pragma once
// The daily task window (Achievement_Page): the day's five tasks in their stored order, one row
// per game type (rows named by the type's number), each with its mode, its style and level,
// and a button: go and play the level, claim the finished task's hint item, or a grey mark once
// claimed. "Claim all" takes every finished task in one popup. Every showing, claim and task
// change rebuilds the rows from "TaskData".
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/AchievementController.h"

class AchievementWindow : public engine::Cloneable<AchievementWindow, BaseUIWindow> {
public:
    AchievementWindow() { AnswerBackKey(&AchievementWindow::OnClickClose); }
    AchievementWindow(const AchievementWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> childGameObject;
    engine::Ref<engine::Button> getAllButton;
    engine::Ref<engine::Text> progressText;
    // Made when the window is created: game type number to its row, and to its task on show.
    engine::NotCopied<std::map<int, engine::Ref<engine::GameObject>>> contents;
    engine::NotCopied<std::map<int, TaskModel>> models;
    engine::NotCopied<engine::SpritePtr> btn_blue, btn_yellow;

    void OnShow() override;
    // Rebuilds every row from the stored list.
    void InitAchieveProgress();
    void goTaskGame(int gameType);
    void ClaimReward(int gameType);
    void ClaimAll();
    void OnClickClose();
    // The reward popup's confirm steps for this window's rewards.
    void AfterGetOneReward();
    void AfterGetAllReward();

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
        v("childGameObject", childGameObject);
        v("getAllButton", getAllButton);
        v("progressText", progressText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetRow(engine::GameObject* row, const TaskModel& task);
    void AfterClaim();
};
