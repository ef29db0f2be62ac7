#pragma once
// The mail manager. The game controller only brings it into existence at start; mail comes
// with the rewards' own issue.
#include "framework/singleton/MonoSingleton.h"

class EmailManager : public tarvolen::MonoSingleton<EmailManager> {};
