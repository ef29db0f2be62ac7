#pragma once
// Registers the free gift's window for layouts.
void RegisterGift();
