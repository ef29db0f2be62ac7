#pragma once
// The fill mode's one registration function: gives the catalogue the fill level list for
// FillGame (asset "Fill_Load_Info"). Calling it again changes nothing.
void RegisterFillMode();
