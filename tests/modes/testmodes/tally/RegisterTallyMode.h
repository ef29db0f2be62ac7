#pragma once
// The tally test mode's registration function: lets layouts name "TallyBoardView". Tests call
// it; calling again does nothing.
void RegisterTallyMode();
