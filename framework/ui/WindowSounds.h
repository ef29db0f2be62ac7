#pragma once
// The click every window button plays before its action.
void PlayWindowClickSound();
