#pragma once
// The fill mode's one registration function; calling it again does nothing.
void RegisterFillMode();
