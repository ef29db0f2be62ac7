#pragma once
// The rewards' registration function: lets layouts name the reward popup ("RewardWindow") and
// gives the hint button (framework) its wallet. The boot function calls it before any layout
// loads; tests of reward windows call it themselves. Calling it again does nothing.
void RegisterRewardsComponents();
