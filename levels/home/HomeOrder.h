#pragma once
// The order of the home list as pure functions over the list's entries (game types in sibling
// order; GameType::None stands for the locked placeholder), so the window only applies it.
#include <functional>
#include <optional>
#include <vector>

#include "levels/types/GameType.h"

namespace levels::home {

using HomeList = std::vector<GameType>;

// The server's `gameTypeOrder`, first to last: each listed type in the list moves to the front
// if it is the hexagon mode, else to the back. Numbers without an entry are skipped.
HomeList ApplyServerOrder(HomeList list, const std::vector<int>& gameTypeOrder);

// The last-played move. Walks `walkOrder` (the buttons in layout order): the last-played type
// moves to the smallest place held by anything but the hexagon button at that moment, and the
// hexagon button moves to the front whenever the walk meets it. So the hexagon mode leads and
// the last-played one follows. No record: nothing moves.
HomeList ApplyLastPlayed(HomeList list, const HomeList& walkOrder, std::optional<GameType> lastPlayed);

// The unlock step: each locked type in `walkOrder` moves to the front if it is the hexagon
// mode, else to the back; then the placeholder (None) goes last.
HomeList ApplyUnlockStates(HomeList list, const HomeList& walkOrder,
                           const std::function<bool(GameType)>& isUnlock);

// The home list's normalised vertical position (1 = top) that brings a button into view, from
// the content's and the visible area's heights and the button's local y. When the content fits
// its view (H <= 0) there is nowhere to scroll: nullopt.
std::optional<float> ScrollPositionFor(float contentHeight, float viewHeight, float buttonLocalY);

}  // namespace levels::home
