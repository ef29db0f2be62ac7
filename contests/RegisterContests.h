#pragma once
// The contests' registration function: the random-level contest's and the cash challenge's roads
// into a level (Activity, Challenge) and the painter contest's ear on the level-solved event. The
// boot list calls it (game_feature); tests of the contests call it themselves. Calling it again
// does nothing.
void RegisterContests();
