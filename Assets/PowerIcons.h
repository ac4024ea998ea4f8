#pragma once
// The icons of the power buttons and the unstick button, painted in code. Each says what its
// button does: coins raining down, a prize box dropping, the pusher shoving far, towers of
// coins, the pins struck out; a coin shaken loose, a coin handed back. Private to Assets/.
#include "Assets/Scripts/PowerType.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace PowerIcons {
/// The icon of one power, _size pixels square.
std::shared_ptr<Sprite> ForPower(PowerType _type, int _size = 128);
/// The unstick button's icons: the next press shakes the back wall, or clears it.
std::shared_ptr<Sprite> Shake(int _size = 96);
std::shared_ptr<Sprite> Clear(int _size = 96);
/// A small token, for the prices.
std::shared_ptr<Sprite> Token(int _size = 48);
} // namespace PowerIcons
