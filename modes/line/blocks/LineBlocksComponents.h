#pragma once
// The line boards' shared components for layouts; calling it again does nothing new.
void RegisterLineBlocksComponents();
