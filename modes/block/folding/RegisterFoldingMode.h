#pragma once
// The folding mode's one registration function: its layout components and, for FlodingGame
// (asset "Folding_Load_Info"), the folding level list. Calling it again changes nothing.
void RegisterFoldingMode();
