#pragma once
// The framework's stop-listening helper under its old name, for the code that still spells it
// so; new code includes framework/events/StopListening.h.
#include "framework/events/StopListening.h"

namespace rewards {

using ::StopListening;

}  // namespace rewards
