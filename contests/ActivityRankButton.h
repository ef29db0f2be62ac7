#pragma once
// The play page's button while a random-level contest level is played: the player's contest
// place, and the contest's board on a press.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ActivityRankButton : public engine::Cloneable<ActivityRankButton, engine::Button> {
public:
    engine::Ref<engine::Text> rankText;

    void Refresh();
    void OpenActivityWindow();

    // Makes `go` the button: the place in its child "Text/Label" when it has one. Null for a
    // missing object or one that already is another kind of button.
    static ActivityRankButton* Attach(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("rankText", rankText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
