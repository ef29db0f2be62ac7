#pragma once
// The analytics' registration function: the event logger becomes the sink of the framework's
// AnalyticsEvents, through which the layers below report their events, and the level flow's
// rate pacing reads the install's media source from the attribution data. The boot list calls
// it (game_feature); tests that check the events of the lower layers call it themselves.
// Calling it again does nothing.
void RegisterAnalytics();
