#pragma once
// The cash challenge's button on home: a countdown to the start while announced, to the end while
// running and to the end of claiming after it, with the top-10 or failed mark once the place is
// known. It shows the state each time home shows it and on every challenge message.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "rewards/LeftTimeView.h"

class CashChallengeButton : public engine::Cloneable<CashChallengeButton> {
public:
    static constexpr const char* ABOUT_TO_BEGIN = "Activitiy is about to begin!";
    static constexpr const char* FAILED = "You failed!Please try your best next time!";

    // Set with the layout.
    engine::Ref<engine::Button> _button;
    engine::Ref<LeftTimeView> _toStart;
    engine::Ref<LeftTimeView> _toEnd;
    engine::Ref<engine::GameObject> _finished;
    engine::Ref<engine::Image> _top10;
    engine::Ref<engine::Image> _fail;
    engine::Ref<engine::Image> _light;

    void UpdateButton();
    void OnClick();

    // Makes home's object `go` the entry button: its countdowns ("ToStart", "ToEnd", each with a
    // "Label"), marks ("Finished", "Top10", "Fail", "Glow") and its own Button, found by name.
    static CashChallengeButton* Attach(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        v("_button", _button);
        v("_toStart", _toStart);
        v("_toEnd", _toEnd);
        v("_finished", _finished);
        v("_top10", _top10);
        v("_fail", _fail);
        v("_light", _light);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnChallengeMessage();
    bool m_listening = false;
};
