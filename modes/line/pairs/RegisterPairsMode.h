#pragma once
// The connect-the-pairs mode's one registration function; calling it again does nothing.
void RegisterPairsMode();
