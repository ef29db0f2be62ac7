#pragma once
// The beginner hint's state is shared vocabulary of the level flow.
#include "levels/types/NewBieState.h"
