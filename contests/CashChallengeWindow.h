#pragma once
// The cash challenge's intro window (CashChallenge_Page): the rules at a glance and the button
// that fetches the current top 10 and opens the content window. It closes at the challenge's end.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class CashChallengeWindow : public engine::Cloneable<CashChallengeWindow, BaseUIWindow> {
public:
    CashChallengeWindow() { AnswerBackKey(&CashChallengeWindow::OnClickCloseButton); }
    CashChallengeWindow(const CashChallengeWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _challenge;

    void OnClickCloseButton();
    void OnClickChallengeButton();

    template <class V>
    void Fields(V& v) {
        v("_close", _close);
        v("_challenge", _challenge);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChallengeEnd();
};
