#pragma once
// The hexagon-fill mode's one registration: its layout components, the physics components its
// cells use, and its level list with the catalogue. A second call does nothing.
void RegisterHexFillMode();
