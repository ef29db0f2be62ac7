#pragma once
// The one-stroke mode's one registration function: gives the catalogue the one-stroke level
// list for OneLineGame (asset "OneLine_Load_Info"). Calling it again changes nothing.
void RegisterOneLineMode();
