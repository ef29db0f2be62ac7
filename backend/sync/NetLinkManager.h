#pragma once
// The start-up server sync. The game controller only brings it into existence at start; the
// sync itself comes with the backend's own issue.
#include "framework/singleton/MonoSingleton.h"

class NetLinkManager : public tarvolen::MonoSingleton<NetLinkManager> {};
