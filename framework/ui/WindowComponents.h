#pragma once
// Lets window layouts name the shared window classes ("SureWindow", "LockPageWindow"...) and set
// their references by path. The window manager calls it before it loads any layout; calling it
// again does nothing.
void RegisterWindowComponents();
