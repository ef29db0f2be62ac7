/*
 * Switches a contest row's gold badge; showing it also reactivates the view, which undoes an
 * earlier HideGoldIcon on that row.
 */
#include "contests/ActivityRankItem.h"

#include "engine/core/GameObject.h"

void ActivityRankItem::SetGoldIcon(GoldIconState iconState, int number) {
    auto* view = _goldView.Get();
    if (!view) return;
    view->gameObject()->SetActive(true);
    view->SetGoldShow(iconState, number);
}

void ActivityRankItem::HideGoldIcon() {
    if (auto* view = _goldView.Get()) view->gameObject()->SetActive(false);
}
