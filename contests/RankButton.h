#pragma once
// The leaderboard's button (home's "Button_rank", the play pages' rank button): shows the
// player's global place and opens the leaderboard.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RankButton : public engine::Cloneable<RankButton, engine::Button> {
public:
    engine::Ref<engine::Text> rankText;

    void UpdateRank();
    void OpenRankWindow();

    // Makes `go` a leaderboard button: a RankButton over its picture, the place in its child
    // "Text/Label" when it has one.
    static RankButton* Attach(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("rankText", rankText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
