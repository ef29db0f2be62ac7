#pragma once
// The framework's registration function: lets layouts name its windows ("SureWindow",
// "LockPageWindow"...), widgets, sound and localisation components ("TextLayOut",
// "DynamicScroll", "AudioItem"...), set their fields and bind their methods ("OnLanguageChange",
// "Play"...), together with the engine components its layouts carry (animators, particles,
// sound sources). The boot function calls it before any layout loads; tests that load
// framework layouts call it themselves. Calling it again does nothing.
void RegisterFrameworkComponents();
