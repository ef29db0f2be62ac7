#pragma once
// The lamps test mode's registration function: lets layouts name "LampsRowView" and
// gives the catalogue its level manager for LineGame (asset "Lamps_Load_Info"). Tests call it;
// calling again changes nothing.
void RegisterLampsMode();
