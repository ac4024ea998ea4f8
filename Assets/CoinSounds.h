#pragma once
// The machine's sounds, made in code from the engine's synthesis pieces (platform/audio/Synth.h):
// each call makes a new clip, the same samples every time.
#include <memory>
#include <vector>

class AudioClip;

namespace CoinSounds {
inline constexpr int clinkVariants = 4, metalVariants = 2, glassVariants = 2;

/// A short metallic clink of coin on coin: both coins ring. Variants 0 to clinkVariants - 1
/// differ in pitch and bounce; other numbers wrap round to one of them (so for the others).
std::shared_ptr<AudioClip> Clink(int _variant);
/// A coin striking the machine's steel: a pin or the chrome, which answers lower and longer.
std::shared_ptr<AudioClip> OnMetal(int _variant);
/// A coin knocking on the machine's glass: a short dull knock with a glassy ping.
std::shared_ptr<AudioClip> OnGlass(int _variant);
/// Every coin sound the machine picks from: the clinks, then metal, then glass.
std::vector<std::shared_ptr<AudioClip>> All();
/// A soft swish of air, for things flying across the screen.
std::shared_ptr<AudioClip> Whoosh();
/// A bright rising three-note chime, for a payout.
std::shared_ptr<AudioClip> PayoutChime();
} // namespace CoinSounds
