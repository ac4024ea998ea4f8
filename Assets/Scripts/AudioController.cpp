#include "Assets/Scripts/AudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/ui/Slider.h"

namespace {
constexpr float coinSoundScale = 0.05f;
} // namespace

void AudioController::Start() {
    source->volume = volume;
}

void AudioController::LoadVolume(float _value) {
    // A saved volume outside 0..1 (or not a number) is brought back into range.
    volume = Math::IsFinite(_value) ? Math::Clamp01(_value) : 1.f;
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(volume);
    source->volume = volume;
}

void AudioController::UpdateVolume() {
    volume = source->volume;
}

void AudioController::PlayCoinSound() {
    if (coinSounds.empty()) return;
    // Drawn from a stream of its own: which clink sounds never shifts the game's seeded play.
    pick ^= pick << 13;
    pick ^= pick >> 17;
    pick ^= pick << 5;
    const auto& clip = coinSounds[pick % coinSounds.size()];
    source->PlayOneShot(clip, coinSoundScale);
    ++playedCount;
}
