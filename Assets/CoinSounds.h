#pragma once
// The machine's sounds, made in code from the engine's synthesis pieces (platform/audio/Synth.h):
// each call makes a new clip, the same samples every time.
#include <memory>

class AudioClip;

namespace CoinSounds {
inline constexpr int clinkVariants = 4;

/// A short metallic clink of coin on coin. Variants 0 to clinkVariants - 1 differ in pitch and
/// bounce; other numbers wrap round to one of them.
std::shared_ptr<AudioClip> Clink(int _variant);
/// A soft swish of air, for things flying across the screen.
std::shared_ptr<AudioClip> Whoosh();
/// A bright rising three-note chime, for a payout.
std::shared_ptr<AudioClip> PayoutChime();
} // namespace CoinSounds
