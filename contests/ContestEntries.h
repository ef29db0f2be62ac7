#pragma once
// The hosts' side of the contest entries: which state each entry button shows, and the making
// of the entries inside a window's layout (home's two entry buttons, a play page's contest
// button and its contest-place button).
#include "contests/ActivityButton.h"
#include "contests/ContestCore.h"

namespace engine {
class GameObject;
}

namespace contests {

// Announced, over, or without a contest: Show (the countdown to the next start); running:
// Start; ended with the reward still to be seen in its period: End.
ActivityButtonState EntryStateOf(ContestCore& contest, bool rewardSeen);

// Makes and updates the entries `window` holds; entries its window has hidden stay hidden.
void UpdateEntries(engine::GameObject* window);

}  // namespace contests
