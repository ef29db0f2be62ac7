#pragma once
// The tip window (Tip_Page): all its content is in the layout; the close button and, while the
// window is uncovered, the back key close it with its closing animation.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class TipWindow : public engine::Cloneable<TipWindow, BaseUIWindow> {
public:
    TipWindow() { AnswerBackKey(&TipWindow::OnClickCloseButton); }
    TipWindow(const TipWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _closeBtn;

    void OnClickCloseButton();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_closeBtn", _closeBtn);
    }

protected:
    void Awake() override;
};
