#pragma once
// Registers the lucky wheel's window and its pieces for layouts.
void RegisterWheel();
