#pragma once
// Every test runs under a listener that fails it when an error line was logged that the test
// did not capture (LogCapture) and assert (LogCapture::Contains). The engine catches and logs
// what game code throws, so without this a swallowed fault would pass silently.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// An engine error, or a line of the game's debug log in its error colour.
bool IsErrorLine(engine::LogLevel level, const std::string& text);

// Records an error line no test has asserted; the listener fails the running test with it.
void ReportUnassertedError(const std::string& text);

// Fails the running test (or, outside a test, the program) once per unasserted error line
// since the last call, and forgets them.
void FailOnUnassertedErrors(const char* when);

// Lines waiting for the next FailOnUnassertedErrors (what the listener would fail on now).
std::vector<std::string> PendingUnassertedErrors();

// Puts the base log sink and the listener in place; the test main calls it once.
void InstallErrorLineListener();

}  // namespace testsupport
