#pragma once
// The game's pictures made in code: the coin the HUD shows beside the bank.
#include <memory>

class Sprite;

namespace CoinArt {
/// A gold coin seen from the front, _size pixels across: rim, face, ring, star and a shine.
std::shared_ptr<Sprite> Icon(int _size = 96);
} // namespace CoinArt
