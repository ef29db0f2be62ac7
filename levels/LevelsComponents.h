#pragma once
// The level flow's registration function: lets layouts name its windows ("StartWindow",
// "SquareBlockPlayWindow", "SettlementWindow", ...) and gives the device bridge the share reward.
// Call before their layouts load; a second call does nothing.
void RegisterLevelsComponents();
