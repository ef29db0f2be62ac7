/*
 * Shows a gold amount beside the coin picture asked for, as a number or as ready text.
 */
#include "rewards/GoldWithNumberView.h"

#include "engine/core/GameObject.h"

void GoldWithNumberItem::SetGoldNumber(const std::string& number) {
    if (auto* t = _goldNumber.Get()) t->SetText(number);
}

void GoldWithNumberView::SetGoldShow(GoldIconState iconState, int number) {
    SetGoldShow(iconState, std::to_string(number));
}

void GoldWithNumberView::SetGoldShow(GoldIconState iconState, const std::string& number) {
    for (const auto& ref : _items) {
        auto* item = ref.Get();
        if (!item) continue;
        // Items are switched off as well as on, so a picture left from an earlier call disappears.
        const bool match = item->_iconState == static_cast<int>(iconState);
        item->gameObject()->SetActive(match);
        if (match) item->SetGoldNumber(number);
    }
}
