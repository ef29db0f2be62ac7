#pragma once
// The ads' registration function: gives the level flow its rewarded video (the settlement's
// ShowAD). The boot list calls it (game_feature). Calling it again does nothing.
void RegisterAds();
