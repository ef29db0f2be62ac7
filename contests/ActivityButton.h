#pragma once
// The entry button of a timed contest, for either contest: a countdown to the next start while
// the contest is announced or over, a countdown to the end while it runs, the finished mark
// after the end. Its host decides the state (ContestEntries).
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/types/FunctionUnlock.h"
#include "rewards/LeftTimeView.h"

enum class ActivityButtonState { Show = 0, Start = 1, End = 2 };

class ActivityButton : public engine::Cloneable<ActivityButton> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<LeftTimeView> toStartTimeView;
    engine::Ref<LeftTimeView> toEndTimeView;
    engine::Ref<engine::GameObject> finished;
    ActivityButtonState state = ActivityButtonState::Show;
    ENUM_FUNCTION_UNLOCK m_emFunctionType = ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY;

    void Init(ActivityButtonState state, ENUM_FUNCTION_UNLOCK enumFunction);
    void OnClickButton();
    void SetSuperPainterIcon();

    // Makes `go` an entry button: its picture the button, the countdowns on the labels
    // "Time/ToStart" and "Time/ToEnd" (their text at "Label"), the mark at "Finished". Null for a
    // missing object.
    static ActivityButton* Attach(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("toStartTimeView", toStartTimeView);
        v("toEndTimeView", toEndTimeView);
        v("finished", finished);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NotCopied<engine::Ref<engine::Image>> m_SP_Icon;
};
