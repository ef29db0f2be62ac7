#pragma once
// The lamps test mode's registration function: lets layouts name "LampsRowView". Tests call it;
// calling again does nothing.
void RegisterLampsMode();
