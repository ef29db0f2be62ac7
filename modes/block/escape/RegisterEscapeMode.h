#pragma once
// The escape mode's registration: its components for layouts and, with the catalogue, its level
// list for the styles of "Escape_Load_Info". Calling it again does nothing new.
void RegisterEscapeMode();
