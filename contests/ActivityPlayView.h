#pragma once
// Home's panel of the random-level contest while it runs: the player's place and score, the
// play button (or the "all passed" line once the list is done) and the tip button.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ActivityPlayView : public engine::Cloneable<ActivityPlayView> {
public:
    engine::Ref<engine::Button> _playBtn;
    engine::Ref<engine::Button> _tipBtn;
    engine::Ref<engine::Text> _rank;
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Text> _passText;

    void Refresh();
    void OnClickPlay();
    void OnClickTip();

    // Makes `go` the panel: the texts "Rank", "Level" and "PassText", the buttons "PlayButton" and
    // "TipButton" among its children. Null for a missing object.
    static ActivityPlayView* Attach(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("_playBtn", _playBtn);
        v("_tipBtn", _tipBtn);
        v("_rank", _rank);
        v("_level", _level);
        v("_passText", _passText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
