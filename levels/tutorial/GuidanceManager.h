#pragma once
// The tutorial's manager. The game controller only brings it into existence at start; the
// tutorial itself comes with its own issue.
#include "framework/singleton/MonoSingleton.h"

class GuidanceManager : public tarvolen::MonoSingleton<GuidanceManager> {};
