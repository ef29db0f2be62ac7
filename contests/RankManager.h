#pragma once
// The leaderboard's manager. The game controller only brings it into existence at start; the
// leaderboard comes with the contests' own issue.
#include "framework/singleton/MonoSingleton.h"

class RankManager : public tarvolen::MonoSingleton<RankManager> {};
