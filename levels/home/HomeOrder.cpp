/*
 * Computes the home list's order by moving entries one at a time within a copy of the list, so no
 * step adds or drops an entry. The steps can be chained, each taking the result of the one before.
 */
#include "levels/home/HomeOrder.h"

#include <algorithm>
#include <cmath>

namespace levels::home {

namespace {

// The place is clamped after the erase has shortened the list. Moving the first of three entries
// to the end asks for place 3, which becomes 2, the end of the remaining two.
void MoveTo(HomeList& list, GameType type, size_t place) {
    auto it = std::find(list.begin(), list.end(), type);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(place, list.size())), type);
}

void MoveToEnd(HomeList& list, GameType type) {
    MoveTo(list, type, list.size());
}

}  // namespace

HomeList ApplyServerOrder(HomeList list, const std::vector<int>& gameTypeOrder) {
    for (int number : gameTypeOrder) {
        const auto type = static_cast<GameType>(number);
        if (type == GameType::None || std::find(list.begin(), list.end(), type) == list.end()) continue;
        if (type == GameType::SixFillGame)
            MoveTo(list, type, 0);
        else
            MoveToEnd(list, type);
    }
    return list;
}

HomeList ApplyLastPlayed(HomeList list, const HomeList& walkOrder, std::optional<GameType> lastPlayed) {
    if (!lastPlayed) return list;
    for (GameType type : walkOrder) {
        if (type == *lastPlayed) {
            // Unless it is the hexagon mode, the entry to move is at this place or behind it, so
            // erasing it does not shift the place.
            auto first = std::find_if(list.begin(), list.end(),
                                      [&](GameType t) { return t != GameType::SixFillGame; });
            if (first != list.end()) MoveTo(list, type, static_cast<size_t>(first - list.begin()));
        }
        if (type == GameType::SixFillGame) MoveTo(list, type, 0);
    }
    return list;
}

HomeList ApplyUnlockStates(HomeList list, const HomeList& walkOrder,
                           const std::function<bool(GameType)>& isUnlock) {
    for (GameType type : walkOrder) {
        if (type == GameType::None || isUnlock(type)) continue;
        if (type == GameType::SixFillGame)
            MoveTo(list, type, 0);
        else
            MoveToEnd(list, type);
    }
    MoveToEnd(list, GameType::None);
    return list;
}

// Aims at the middle of the view. With content 2000, view 800 and y -1000, h is 1200 and r is
// (1000 - 400) / 1200 = 0.5, so the result is 0.5. At y -300 r clamps to 0 and the list stays at
// the top.
std::optional<float> ScrollPositionFor(float contentHeight, float viewHeight, float buttonLocalY) {
    const float h = contentHeight - viewHeight;
    if (!(h > 0)) return std::nullopt;
    const float r = std::clamp((std::fabs(buttonLocalY) - viewHeight / 2) / h, 0.0f, 1.0f);
    return 1 - r;
}

}  // namespace levels::home
