#pragma once
struct MachineBuild;

/// The reward pin: the pins of the field dressed to light up, the reward point and the manager.
/// Built after the pins.
void BuildRewardPins(MachineBuild& _b);
