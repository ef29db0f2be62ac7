#pragma once
// Registers the shop's window for layouts.
void RegisterShop();
