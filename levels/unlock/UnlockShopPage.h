#pragma once
// The game-type unlock page (UnLockShop_Page): the price in gold of the catalogue's current game
// type and a pay button. Paying with too little gold takes nothing, opens the shop and leaves the
// page open; a paid unlock is stored, logged and announced (OnUnlockGame, 71).
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "levels/types/GameType.h"

class UnlockShopPage : public engine::Cloneable<UnlockShopPage, BaseUIWindow> {
public:
    // Asked for a type without a price of its own.
    static constexpr int DEFAULT_PRICE = 9999;

    UnlockShopPage() { AnswerBackKey(&UnlockShopPage::Close); }

    // Set with the layout.
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> goldText;
    std::map<GameType, int> unlockPrice = {
        {GameType::EscapeGame, 500},
        {GameType::Jigsaw, 700},
        {GameType::RollBall, 1000},
    };

    int GetPrice(GameType gameType) const;
    // The price asked at the last showing (what goldText shows).
    int ShownPrice() const { return m_price; }

    void OnShow() override;
    void Expense();
    void HandleShow(const std::string& handler) override;
    using BaseUIWindow::HandleShow;
    void Close();

    template <class V>
    void Fields(V& v) {
        v("shopButton", shopButton);
        v("closeButton", closeButton);
        v("text", text);
        v("goldText", goldText);
    }

protected:
    void Awake() override;

private:
    // Kept as a number: the shown text is never read back.
    int m_price = DEFAULT_PRICE;
};
