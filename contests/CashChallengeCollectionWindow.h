#pragma once
// The cash challenge's collection window (CollectionGame_Page): one row per game type, built once
// from the template row, and the player's diamonds today. It closes at the challenge's end.
#include "contests/CollectionGameItem.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class CashChallengeCollectionWindow : public engine::Cloneable<CashChallengeCollectionWindow, BaseUIWindow> {
public:
    CashChallengeCollectionWindow() { AnswerBackKey(&CashChallengeCollectionWindow::OnClickCloseButton); }
    CashChallengeCollectionWindow(const CashChallengeCollectionWindow&) = default;

    // Set with the layout.
    engine::Ref<CollectionGameItem> _gameItem;
    engine::Ref<engine::Text> _todayCollection;
    engine::Ref<engine::Button> _close;

    void OnShow() override;
    void OnClickCloseButton();

    template <class V>
    void Fields(V& v) {
        v("_gameItem", _gameItem);
        v("_todayCollection", _todayCollection);
        v("_close", _close);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChallengeEnd();
};
