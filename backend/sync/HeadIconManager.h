#pragma once
// Keeper of the avatar pictures. The game controller only brings it into existence at start;
// the pictures come with the settings window.
#include "framework/singleton/MonoSingleton.h"

class HeadIconManager : public tarvolen::MonoSingleton<HeadIconManager> {};
