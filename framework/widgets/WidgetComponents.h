#pragma once
// Lets layouts name the framework's widgets, sound and localisation components
// ("TextLayOut", "DynamicScroll", "AudioItem", "AudioManager"...), set their fields and bind their methods
// ("OnLanguageChange", "Play"...). Call it before any layout that uses them loads; calling it
// again does nothing.
void RegisterWidgetComponents();
