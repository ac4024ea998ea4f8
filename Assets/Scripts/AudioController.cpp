#include "Assets/Scripts/AudioController.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Math.h"
#include "platform/ui/Slider.h"

void AudioController::Start() {
    AudioListener::SetVolume(volume);
}

void AudioController::LoadVolume(float _volume) {
    SetVolume(_volume);
    if (volumeSlider) volumeSlider->SetValue(volume);
}

void AudioController::UpdateVolume() {
    volume = AudioListener::Volume();
}

void AudioController::SetVolume(float _volume) {
    // A saved volume outside 0..1 (or not a number) is brought back into range.
    volume = Math::IsFinite(_volume) ? Math::Clamp01(_volume) : 1.f;
    AudioListener::SetVolume(volume);
}
