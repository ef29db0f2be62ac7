#pragma once
// The level flow's registration function: lets layouts name its windows ("StartWindow", ...).
// Call before their layouts load; a second call does nothing.
void RegisterLevelsComponents();
