#pragma once
// The tally test mode's registration function: lets layouts name "TallyBoardView" and
// gives the catalogue its level manager for FillGame (asset "Tally_Load_Info"). Tests call
// it; calling again changes nothing.
void RegisterTallyMode();
