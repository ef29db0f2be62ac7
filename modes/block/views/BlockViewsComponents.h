#pragma once
// The block modes' shared components for layouts; calling it again does nothing new.
void RegisterBlockViewsComponents();
