#pragma once
// The jigsaw mode's components, windows and level list; calling it again does nothing new.
void RegisterJigsawMode();
