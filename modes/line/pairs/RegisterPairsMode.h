#pragma once
// The connect-the-pairs mode's one registration function: its level list with the catalogue and
// the components its page uses.
void RegisterPairsMode();
