#pragma once
// The seven-day sign-in: registers its window and buttons for layouts, gives the start-up
// check-in its local guess and the home window its badge.
void RegisterSign();
