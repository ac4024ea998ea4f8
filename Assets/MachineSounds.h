#pragma once
// The machine's coin sounds, made in code: coins clinking on coins, on the chrome and steel of
// the machine, and on its glass.
#include <memory>
#include <vector>

class AudioClip;

namespace MachineSounds {
/// Variations of each kind, in the order CoinSounds gives them.
inline constexpr int coinOnCoinCount = 4, coinOnMetalCount = 2, coinOnGlassCount = 2;
/// Every coin sound, the coin-on-coin clinks first, then metal, then glass. The same every call.
std::vector<std::shared_ptr<AudioClip>> CoinSounds();
std::shared_ptr<AudioClip> CoinOnCoin(int _variant);
std::shared_ptr<AudioClip> CoinOnMetal(int _variant);
std::shared_ptr<AudioClip> CoinOnGlass(int _variant);
} // namespace MachineSounds
