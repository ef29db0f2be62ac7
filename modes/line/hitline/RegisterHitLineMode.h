#pragma once
// The hit-line mode's one registration function: its layout components and page, and the
// hit-line level list for RollingGame (asset "Rolling_Load_Info"). Calling it again changes
// nothing.
void RegisterHitLineMode();
