#pragma once
// The rewards' registration function: lets layouts name the reward popup ("RewardWindow") and
// the currency panel, gives the framework's hint button and the level flow their wallets (hint
// items, gold), the play page its daily-task mark, and registers the daily tasks' road into a
// level (Task). The boot list calls it (game_feature); tests of reward windows call it
// themselves. Calling it again does nothing.
void RegisterRewards();
