#pragma once
// The roll-ball mode's one registration function: its tile and board components and, with the
// level catalogue, its level list for the styles of "Rollball_Load_Info". Called by the boot and by
// tests; a second call registers nothing twice.
void RegisterRollBallMode();
